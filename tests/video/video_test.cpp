// SPDX-License-Identifier: GPL-3.0-or-later
#include "video/render_video.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <QColor>
#include <QImage>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "full_disk.h"
#include "ondemand/synth_engine.h"
#include "score/timeline.h"
#include "score/voices.h"
#include "video/video_frame.h"
#include "temp_folder.h"
#include "video/painting_application.h"

namespace sonorix {
namespace {

namespace fs = std::filesystem;
using test::Leftovers;
using test::TempFolder;

// What a reader sees in a video file.
struct VideoReadBack {
    // Codec and pixel format names are the ones libavcodec and libavutil report, so the tests
    // compare against "h264", "vp9", "aac", "opus" and "yuv420p".
    std::string videoCodec, audioCodec, pixelFormat;
    int width = 0, height = 0, audioRate = 0;
    AVRational frameRate{0, 1};
    // Counted by decoding, not taken from a header, so a stream that cannot be decoded to its end
    // shows up as a short count.
    std::int64_t videoFrames = 0;
    // Decoded, up to the stream's length where the container records one:
    // AAC decodes its last frame whole, and MP4's edit list says where the
    // sound ends within it.
    std::int64_t audioSamples = 0;
    QImage middle;                  // the frame at videoFrames / 2, wanted by `wantFrame`
};

// Opens the file, decodes each stream to its end and returns the totals. `wantFrame` counts from
// zero in decoding output order, and that picture is kept in `middle`. The tests that need no
// picture pass -1: the counter starts at 0 and never matches, so `middle` stays null.
VideoReadBack ReadVideo(const fs::path& file, std::int64_t wantFrame) {
    VideoReadBack r;
    AVFormatContext* format = nullptr;
    // avformat_open_input frees the context itself when it fails, so the early return has nothing
    // to release. The caller gets the zeroed result and its own expectations fail as well.
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) {
        ADD_FAILURE() << "cannot open " << file;
        return r;
    }
    // Reads some packets ahead to fill in what the header may leave out, such as the pixel format
    // and the average frame rate used below.
    avformat_find_stream_info(format, nullptr);
    // Indexed by stream number, so a packet's stream_index finds its decoder directly.
    std::vector<AVCodecContext*> decoders(format->nb_streams, nullptr);
    // -1 means the container gave no length for the sound. A real length cannot be negative, so
    // the check at the end can tell the two apart.
    std::int64_t audioLength = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        decoders[i] = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(decoders[i], par);
        // The decoder needs the unit of the packets' timestamps to correct them when it drops
        // samples at the start of a stream.
        decoders[i]->pkt_timebase = format->streams[i]->time_base;
        avcodec_open2(decoders[i], codec, nullptr);
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            r.videoCodec = avcodec_get_name(par->codec_id);
            r.width = par->width;
            r.height = par->height;
            r.pixelFormat = av_get_pix_fmt_name(static_cast<AVPixelFormat>(par->format));
            r.frameRate = format->streams[i]->avg_frame_rate;
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            r.audioCodec = avcodec_get_name(par->codec_id);
            r.audioRate = par->sample_rate;
            // The duration is in the stream's own time base and is turned into samples here. With
            // a base of 1/1000, 2000 ticks at 48000 Hz become 96000 samples.
            if (format->streams[i]->duration != AV_NOPTS_VALUE)
                audioLength = av_rescale_q(format->streams[i]->duration, format->streams[i]->time_base,
                                           AVRational{1, par->sample_rate});
        }
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Takes out every frame the decoder has ready. One packet may yield none, one or several, and
    // receive_frame returns non-zero when it wants more input or has reached the end. Emptying the
    // decoder after each packet also makes room for the next one to be accepted.
    auto drain = [&](unsigned stream) {
        AVCodecContext* d = decoders[stream];
        while (avcodec_receive_frame(d, frame) == 0) {
            if (d->codec_type == AVMEDIA_TYPE_AUDIO) {
                r.audioSamples += frame->nb_samples;
            } else {
                // Compared before the counter goes up, so 0 asks for the first picture.
                if (r.videoFrames == wantFrame) {
                    r.middle = QImage(frame->width, frame->height, QImage::Format_RGB32);
                    SwsContext* sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                                     frame->width, frame->height, AV_PIX_FMT_RGB32, SWS_BILINEAR,
                                                     nullptr, nullptr, nullptr);
                    // swscale assumes BT.601 unless told otherwise, which would shift the colours
                    // of a BT.709 picture. The 0 says the source is in the limited range and the 1
                    // that the RGB result is full range. Brightness 0 and contrast and saturation
                    // of 1 << 16, which is 1.0 in 16.16 fixed point, change nothing.
                    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
                    sws_setColorspaceDetails(sws, bt709, 0, bt709, 1, 0, 1 << 16, 1 << 16);
                    std::uint8_t* out[] = {r.middle.bits()};
                    // QImage may pad its lines, so the stride comes from the image and not from
                    // width * 4.
                    const int strides[] = {static_cast<int>(r.middle.bytesPerLine())};
                    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, out, strides);
                    sws_freeContext(sws);
                }
                ++r.videoFrames;
            }
            av_frame_unref(frame);
        }
    };
    // Packets of sound and picture come interleaved, and each goes to the decoder of its own
    // stream.
    while (av_read_frame(format, packet) >= 0) {
        const auto stream = static_cast<unsigned>(packet->stream_index);
        avcodec_send_packet(decoders[stream], packet);
        av_packet_unref(packet);
        drain(stream);
    }
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        // A null packet tells the decoder that the input is over. Decoders hold frames back, for
        // reordering for example, and without this flush the last ones would be missing from both
        // counts.
        avcodec_send_packet(decoders[i], nullptr);
        drain(i);
        avcodec_free_context(&decoders[i]);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
    // Cuts the padding of the last audio frame. For a sound of 59232 samples, AAC frames of 1024
    // decode to 58 * 1024 = 59392, and the recorded length brings that back to 59232. The smaller
    // value is taken, so a file with too little sound still shows its shortage.
    if (audioLength >= 0) r.audioSamples = std::min(r.audioSamples, audioLength);
    return r;
}

// Twelve notes of 250 ms over two octaves, piano and flute by turns: three
// seconds and the synth's tail.
Setup ThreeSeconds() {
    // Starts from the startup setup and replaces just what the tests depend on, so the length and
    // notes do not follow changes to the startup tables.
    Setup s = StartupSetup();
    // The tables are looked up by digit. The first digit of kDigits, 3, gives F4 for 250 ms on
    // instrument 73. Even digits get instrument 0 and odd ones 73.
    s.voices[0].tables[mkNote] = {"0=C4", "1=D4", "2=E4", "3=F4", "4=G4", "5=A4", "6=B4", "7=C5", "8=D5", "9=E5"};
    s.voices[0].useDurationTable = true;
    s.voices[0].tables[mkDuration] = {"0=250", "1=250", "2=250", "3=250", "4=250",
                                      "5=250", "6=250", "7=250", "8=250", "9=250"};
    s.voices[0].useInstrumentTable = true;
    s.voices[0].tables[mkInstrument] = {"0=0", "1=73", "2=0", "3=73", "4=0", "5=73", "6=0", "7=73", "8=0", "9=73"};
    // Positions 1 to 12, so twelve of the digits in kDigits are played: 3 1 4 1 5 9 2 6 5 3 5 8.
    s.voices[0].range = {1, 12, 1, 1, 1};
    return s;
}
const std::string kDigits = "314159265358979323846";

// 320x180 where the size does not matter: a quarter of the work.
VideoOptions SmallVideo() {
    VideoOptions o;
    o.video.size = {320, 180};
    o.caption = {"digits.dat", "three.314"};
    return o;
}

// Compares each channel on its own, with the tolerance included. Lossy coding and halved chroma
// shift colours a little, so a decoded pixel cannot be compared exactly.
bool Near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

struct FormatCase {
    const char* name;
    const char* file;
    const char* videoCodec;
    const char* audioCodec;
};

class VideoFormatTest : public ::testing::TestWithParam<FormatCase> {};

// Renders the same notes once as video and once as plain audio, then decodes the video. The audio
// export supplies the expected number of samples, and a painter of the same size supplies the
// place where the lit note should be.
TEST_P(VideoFormatTest, ReadsBackAsMadeWithTheSoundOfTheAudioExport) {
    const FormatCase& c = GetParam();
    SynthEngine engine;
    TempFolder folder;
    Score score(kDigits, ThreeSeconds().voices[0]);
    VideoOptions options;
    options.caption = {"digits.dat", "three.314"};
    const RenderResult made = RenderVideo(engine, score, folder / c.file, options);
    ASSERT_TRUE(made.completed);
    // A second score built from the same digits and voice, so the audio export does not depend on
    // any state the video render may have left in the first.
    Score again(kDigits, ThreeSeconds().voices[0]);
    const RenderResult audio = RenderAudio(engine, again, folder / "same.wav", {});
    ASSERT_TRUE(audio.completed);
    EXPECT_EQ(made.frames, audio.frames);

    const Timeline timeline(score);
    // Half the total falls on a note boundary: with 3000 ms it is 1500, where the seventh note
    // starts. Adding 125, half a note, moves it to 1625, well inside that note.
    const std::int64_t middleMs = timeline.TotalMs() / 2 + 125;
    // 1625 ms at 30 frames per second gives 48750 / 1000 = 48. That frame stands at 1600 ms, still
    // within the same 250 ms note.
    const std::int64_t middleFrame = middleMs * 30 / 1000;
    const VideoReadBack back = ReadVideo(folder / c.file, middleFrame);
    EXPECT_EQ(back.videoCodec, c.videoCodec);
    EXPECT_EQ(back.audioCodec, c.audioCodec);
    EXPECT_EQ(back.width, 1280);
    EXPECT_EQ(back.height, 720);
    EXPECT_EQ(back.pixelFormat, "yuv420p");
    EXPECT_EQ(back.frameRate.num, 30);
    EXPECT_EQ(back.frameRate.den, 1);
    EXPECT_EQ(back.audioRate, 48000);
    // The pictures cover the sound, the last starting within a frame of its end.
    EXPECT_EQ(back.videoFrames, (audio.frames * 30 + 47999) / 48000);
    EXPECT_EQ(back.audioSamples, audio.frames);

    // The note under the play head is lit where the roll puts it.
    ASSERT_FALSE(back.middle.isNull());
    const PaintingApplication painting;
    // Used for its geometry alone and never painted. Its size must be that of the video, or the
    // coordinates below would not fit the decoded picture.
    VideoFramePainter painter(score, timeline, 1280, 720, {});
    const NoteEvent sounding = score.Resolve(timeline.PositionAt(middleMs));
    const RollGeometry& roll = painter.Roll();
    // Just the vertical place and height of this rectangle are used, so the times 0 and 250 are
    // any valid span.
    const RollRect bar = roll.NoteRect(0, 250, sounding.note);
    // Four pixels right of the middle of the notes' area, to sample the bar itself and not the
    // line at the middle.
    const int x = static_cast<int>(roll.keyboardWidth + roll.NotesWidth() / 2 + 4);
    const int y = painter.RollTop() + static_cast<int>(bar.y + bar.h / 2);
    EXPECT_TRUE(Near(back.middle.pixelColor(x, y), QColor(255, 200, 0), 40))
        << back.middle.pixelColor(x, y).name().toStdString();
    // A row with no note there shows the roll's ground.
    const int empty = painter.RollTop() + static_cast<int>(roll.NoteRect(0, 250, sounding.note + 5).y + 2);
    // The wider tolerance makes this check stricter: some channel must differ by more than 60 from
    // the lit colour. It keeps the check above from passing on a picture that is that colour all
    // over.
    EXPECT_FALSE(Near(back.middle.pixelColor(x, empty), QColor(255, 200, 0), 60));
}

// The last argument turns each case's name into the test's suffix. GoogleTest needs these to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, VideoFormatTest,
                         ::testing::Values(FormatCase{"Mp4", "clip.mp4", "h264", "aac"},
                                           FormatCase{"WebM", "clip.webm", "vp9", "opus"}),
                         [](const auto& p) { return std::string(p.param.name); });

// An empty clipMs renders the whole piece and an empty loudness leaves the level unnormalised. The
// two are combined to take different paths through the render.
struct CoverCase {
    const char* name;
    const char* file;
    std::optional<std::int64_t> clipMs;
    std::optional<double> loudness;
};

class VideoCoverTest : public ::testing::TestWithParam<CoverCase> {};

// The frames are painted ahead of the sound where they are sure to be
// wanted (through a normalised render's measuring pass, up to a clip's
// end), yet the video holds just the frames that cover the sound.
TEST_P(VideoCoverTest, FramesCoverTheSoundAndNoMore) {
    const CoverCase& c = GetParam();
    SynthEngine engine;
    TempFolder folder;
    Score score(kDigits, ThreeSeconds().voices[0]);
    VideoOptions options = SmallVideo();
    options.audio.clipMs = c.clipMs;
    options.audio.loudnessTarget = c.loudness;
    const RenderResult made = RenderVideo(engine, score, folder / c.file, options);
    ASSERT_TRUE(made.completed);
    // The exact length is known just when the clip ends before the notes do: 48 samples per ms at
    // 48000 Hz, so 1234 ms is 59232. A clip of 60000 ms runs past the end, where the synth's tail
    // decides the length.
    if (c.clipMs && *c.clipMs < Timeline(score).TotalMs()) {
        EXPECT_EQ(made.frames, *c.clipMs * 48);
    }
    const VideoReadBack back = ReadVideo(folder / c.file, -1);
    // Division rounded up, so a frame begun is a frame shown. 59232 samples are 37.02 frames and
    // need 38, while 2000 ms is 96000 samples and exactly 60 frames, with no extra one.
    EXPECT_EQ(back.videoFrames, (made.frames * 30 + 47999) / 48000);
    EXPECT_EQ(back.audioSamples, made.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoCoverTest,
    ::testing::Values(CoverCase{"Mp4Normalised", "n.mp4", std::nullopt, -16.0},
                      CoverCase{"WebMNormalisedClip", "c.webm", 2000, -16.0},
                      CoverCase{"Mp4ClipBetweenFrames", "c.mp4", 1234, std::nullopt},
                      CoverCase{"WebMClipPastTheEnd", "e.webm", 60000, -16.0}),
    [](const auto& p) { return std::string(p.param.name); });

// Several voices are drawn as the window's roll draws them: each in its
// colour, beside the lit note of voice 1.
TEST(Video, FramesDrawEveryVoiceInItsColour) {
    const PaintingApplication painting;
    // The name is qualified because GoogleTest's Test class has a member called Setup, which would
    // hide the type inside a test body.
    sonorix::Setup setup = ThreeSeconds();
    setup.voices.push_back(setup.voices[0]);  // the same line, an octave down, entering later
    // The reference stays valid because no voice is added after it. Another push_back could move
    // the vector's elements.
    VoiceSetup& second = setup.voices.back();
    second.tables[mkNote] = {"0=C3", "1=D3", "2=E3", "3=F3", "4=G3", "5=A3", "6=B3", "7=C4", "8=D4", "9=E4"};
    second.delayMs = 500;
    VoiceScores voices(kDigits, setup);
    ASSERT_EQ(voices.Count(), 2u);
    const std::optional<std::vector<Timeline>> timelines = VoiceTimelines(voices);
    ASSERT_TRUE(timelines);
    // Each RollVoice points into `voices` and `timelines`, so both must outlive the painters and
    // must not be resized while these are in use.
    std::vector<RollVoice> drawn;
    for (std::size_t k = 0; k < voices.Count(); ++k)
        drawn.push_back(RollVoice{&voices.ScoreOf(k), &(*timelines)[k], voices.DelayOf(k), true, voices.IndexOf(k)});
    // Counts exact matches, which works here because the frame comes straight from the painter and
    // has not been through a codec.
    auto count = [](const QImage& image, const QColor& color) {
        int n = 0;
        // Left of the play head, away from the legend.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 2; ++x) n += image.pixel(x, y) == color.rgb();
        return n;
    };
    QImage frame(640, 360, QImage::Format_RGB32);
    VideoFramePainter several(voices.ScoreOf(0), (*timelines)[0], 640, 360, {}, drawn);
    // At 1500 ms the second voice, delayed by 500, has been playing for 1000 ms, so both voices
    // have notes left of the play head.
    several.Paint(frame, 1500);
    EXPECT_GT(count(frame, VoiceColor(0)), 0);
    EXPECT_GT(count(frame, VoiceColor(1)), 0);
    // One voice: by instrument, as before.
    VideoFramePainter one(voices.ScoreOf(0), (*timelines)[0], 640, 360, {});
    one.Paint(frame, 1500);
    EXPECT_EQ(count(frame, VoiceColor(1)), 0);
    EXPECT_GT(count(frame, InstrumentColor(73)), 0);
}

// A file of eight voices, voice k reading 2^(k-1) positions: an output
// that leaves one out holds fewer notes than 255, whichever it is.
TEST(Video, EightVoicesOfAFileSoundInTheAudioAndInTheVideo) {
    SynthEngine engine;
    TempFolder folder;
    sonorix::Setup eight = StartupSetup();
    eight.voices.clear();
    // The voices read 1, 2, 4 and so on up to 128 notes, 255 in all. Each sum names its voices: a
    // total of 251 would mean that the one with 4 notes is absent.
    for (std::size_t k = 0; k < 8; ++k) {
        VoiceSetup v = AddedVoice(k);
        v.durationConstant = 10;
        v.range = {1, 1 << k, 1, 1, 1};
        eight.voices.push_back(v);
    }
    // Saved and loaded again so that the renders use what the file holds, not the setup in memory.
    SaveSetup(folder / "eight.314", eight);
    const sonorix::Setup loaded = LoadSetup(folder / "eight.314");
    ASSERT_EQ(loaded.voices.size(), 8u);
    // As long as the longest voice's range, since the eighth reads positions 1 to 128.
    const std::string data(128, '7');
    VoiceScores voices(data, loaded);
    EXPECT_EQ(RenderAudio(engine, voices, folder / "eight.wav", {}).notes, 255);
    EXPECT_EQ(RenderVideo(engine, voices.ScoreOf(0), voices, folder / "eight.webm", SmallVideo()).notes, 255);
}

TEST(Video, SizeAndRateAsAsked) {
    SynthEngine engine;
    TempFolder folder;
    sonorix::Setup setup = ThreeSeconds();
    setup.voices[0].range = {1, 2, 1, 1, 1};
    Score score(kDigits, setup.voices[0]);
    VideoOptions options = SmallVideo();
    options.video.size = {640, 360};
    options.video.fps = 60;
    // The upper-case extension is deliberate: the format must be found whatever the case of the
    // letters.
    ASSERT_TRUE(RenderVideo(engine, score, folder / "short.MP4", options).completed);
    const VideoReadBack back = ReadVideo(folder / "short.MP4", -1);
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 360);
    EXPECT_EQ(back.frameRate.num, 60);
    EXPECT_EQ(back.frameRate.den, 1);
}

// A file that cannot be opened gives an empty string, so a target that has vanished fails the
// comparison with its old content too.
std::string FirstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    return text;
}

struct FailureCase {
    const char* name;
    const char* file;
    bool cancel;           // else the disk fills
    const char* message;   // part of the error; empty for a cancel
};

class VideoFailureTest : public ::testing::TestWithParam<FailureCase> {};

// A cancel or a full disk leaves no file, and an existing one as it was.
TEST_P(VideoFailureTest, LeavesTheTargetAsItWas) {
    const FailureCase& c = GetParam();
    SynthEngine engine;
    TempFolder folder;
    const fs::path file = folder / c.file;
    // The temporary stream closes at the end of this statement, so the old content is written out
    // before the render starts.
    std::ofstream(file) << "old";
    Score score(kDigits, ThreeSeconds().voices[0]);
    RenderHooks hooks;
    int asked = 0;
    // Answers no eight times and yes from the ninth call on, so the render is already under way
    // when it is cancelled. The counter is captured by reference and must outlive the render.
    if (c.cancel) hooks.cancelled = [&asked] { return ++asked > 8; };
    std::string error;
    {
        // The optional lives in this inner block so that the full disk ends before the target is
        // read and the folder listed.
        std::optional<test::FullDisk> full;
        if (!c.cancel) full.emplace(20000);
        try {
            // A cancel must come back as a result that is not completed, while a full disk must
            // throw. The catch is the one place that sets `error`, so the checks below can tell
            // the two apart.
            EXPECT_FALSE(RenderVideo(engine, score, file, SmallVideo(), hooks).completed);
        } catch (const Error& e) {
            error = std::string(e.what()) + ": " + e.reason();
        }
    }
    if (c.cancel) {
        EXPECT_EQ(error, "");
    } else {
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_EQ(FirstLine(file), "old");
    // Besides the target, nothing may stay in the folder, such as a partly written file.
    EXPECT_EQ(Leftovers(folder.path(), {c.file}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoFailureTest,
    ::testing::Values(FailureCase{"CancelMp4", "out.mp4", true, ""},
                      FailureCase{"CancelWebM", "out.webm", true, ""},
                      FailureCase{"FullDiskMp4", "out.mp4", false, "No space left on device"},
                      FailureCase{"FullDiskWebM", "out.webm", false, "No space left on device"}),
    [](const auto& p) { return std::string(p.param.name); });

// The error must name the full path and the extensions that are accepted, and the refusal must
// leave the folder empty.
TEST(Video, NamesAnExtensionThatIsNoVideo) {
    SynthEngine engine;
    TempFolder folder;
    Score score(kDigits, ThreeSeconds().voices[0]);
    try {
        RenderVideo(engine, score, folder / "clip.avi", SmallVideo());
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()) + ": " + e.reason(),
                  "Cannot make a video of \"" + (folder / "clip.avi").string() + "\": videos are .mp4 or .webm files");
    }
    EXPECT_EQ(Leftovers(folder.path(), {}), std::vector<std::string>{});
}

}  // namespace
}  // namespace sonorix

// GoogleTest registers tests during static initialisation, before main runs, so the test defined
// below main is run as well. The painting application is created before RUN_ALL_TESTS and lives
// until every test is over.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Frames are painted with fonts, on no display.
    const sonorix::PaintingApplication painting;
    return RUN_ALL_TESTS();
}

namespace sonorix {
namespace {

// The header's lines stay inside every frame size the clip dialog offers,
// and a series' row speaks of its day and values, not its position.
TEST(VideoHeader, FitsEveryFrameAndSaysWhatTheRowIs) {
    // Paints straight into images at six sizes, wide, tall and square. The title and the row text
    // each carry 200 wide letters, far more than any of these widths can hold, so the painter has
    // to shorten or clip them.
    const PaintingApplication painting;
    Score score("0123456789", StartupVoice());
    const Timeline timeline(score);
    std::vector<std::int64_t> asked;
    VideoHeader header;
    header.title = std::string(200, 'W');
    // Records each position it is asked for, so the test can see both which row was wanted and how
    // often.
    header.rowText = [&asked](std::int64_t position) {
        asked.push_back(position);
        return "2024-03-05 \u00b7 temp 23.4 \u00b7 rain 5 " + std::string(200, 'M');
    };
    const QColor band(34, 38, 46);
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 1920}, {720, 720}, {1080, 1080}}) {
        VideoFramePainter painter(score, timeline, width, height, {"pi.dat", ""}, {}, header);
        QImage frame(width, height, QImage::Format_RGB32);
        // Cleared after the painter is built, so just the calls made by Paint count. The
        // expectation below then allows exactly one call, for position 2.
        asked.clear();
        painter.Paint(frame, 300);
        EXPECT_EQ(asked, std::vector<std::int64_t>{2}) << width << "x" << height;
        // Right of the text's margin the band is bare.
        const int margin = width / 40;
        bool bare = true;
        for (int y = 0; y < painter.RollTop(); ++y)
            for (int x = width - margin + 1; x < width; ++x) bare = bare && frame.pixelColor(x, y) == band;
        EXPECT_TRUE(bare) << width << "x" << height;
    }
}

}  // namespace
}  // namespace sonorix

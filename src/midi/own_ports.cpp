// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/own_ports.h"

#include <RtMidi.h>

#include <algorithm>

#include "common/error.h"
#include "midi/quiet_alsa.h"

#ifdef SONORIX_HAVE_JACK
#include <jack/jack.h>
#include <jack/midiport.h>
#endif

namespace sonorix {

namespace {

// Opens output ports of our own through RtMidi and can link the JACK one to another program's
// input. An opened port is owned by the OwnPort returned for it. Connecting does not use that
// object: a short-lived second client finds the port by name in the JACK graph, so the port must
// already be open. Opening reports failure as null, connecting by throwing Error. This empty
// callback takes the errors RtMidi would otherwise print or throw once it is installed.
void IgnoreRtMidiError(RtMidiError::Type, const std::string&, void*) {}

// Folds ASCII letters only; bytes of other UTF-8 characters stay as they are and must match
// exactly.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool Compiled(RtMidi::Api api) {
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

class OwnPort final : public MidiOutPort {
public:
    explicit OwnPort(std::unique_ptr<RtMidiOut> out) : out_(std::move(out)) {}
    void ShortMessage(std::uint32_t word) override {
        const unsigned char bytes[3] = {static_cast<unsigned char>(word & 0xFFu),
                                        static_cast<unsigned char>((word >> 8) & 0xFFu),
                                        static_cast<unsigned char>((word >> 16) & 0xFFu)};
        const unsigned char status = bytes[0];
        // Lets only channel messages through. A word whose low byte is below 0x80 or from 0xF0 up
        // is dropped, as the size chosen below would not fit it.
        if (status < 0x80 || status >= 0xF0) return;
        // The mask joins 0xC0 and 0xD0, the two types with a single data byte: 0xC5 gives 2 bytes,
        // 0x95 gives 3.
        out_->sendMessage(bytes, (status & 0xE0u) == 0xC0u ? 2 : 3);
    }
    MidiResult SetVolume(std::uint32_t) override { return MidiResult::notSupported; }

private:
    std::unique_ptr<RtMidiOut> out_;
};

#ifdef SONORIX_HAVE_JACK
// A client of our own for looking at the graph; never starts a server.
struct JackClient {
    jack_client_t* client = nullptr;
    JackClient() {
        jack_status_t status{};
        // Null when no server answers; users of the struct must test `client` before they call
        // MidiPorts.
        client = jack_client_open("Sonorix connect", JackNoStartServer, &status);
    }
    ~JackClient() {
        if (client) jack_client_close(client);
    }
    JackClient(const JackClient&) = delete;
    JackClient& operator=(const JackClient&) = delete;

    std::vector<std::string> MidiPorts(unsigned long flags) const {
        std::vector<std::string> names;
        // JACK returns null rather than an empty array when nothing matches. The names are copied
        // because the array is freed here.
        if (const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, flags)) {
            for (const char** p = ports; *p; ++p) names.emplace_back(*p);
            jack_free(ports);
        }
        return names;
    }
};

// JACK prints every failed connection attempt; a probe must be quiet.
void QuietJack(const char*) {}

void ConnectJack(const std::string& part) {
    // Set before the client is made, because opening it is what prints when no server runs.
    jack_set_error_function(QuietJack);
    jack_set_info_function(QuietJack);
    const JackClient jack;
    if (!jack.client) throw Error("cannot connect " + std::string(kOwnJackPortName), "no JACK server runs");
    // Ours is the newest port of a client named Sonorix (JACK numbers a
    // second one "Sonorix-01").
    std::string ours;
    // There is no break, so the last match listed wins. The client opened above also has a name
    // beginning with "Sonorix", but it registers no port that could match.
    for (const std::string& name : jack.MidiPorts(JackPortIsOutput))
        if (name.rfind("Sonorix", 0) == 0 && name.ends_with(":" + std::string(kOwnPortShortName))) ours = name;
    if (ours.empty()) throw Error("cannot connect " + std::string(kOwnJackPortName), "it is not open");
    std::string there;
    const std::string wanted = Lower(part);
    for (const std::string& name : jack.MidiPorts(JackPortIsInput)) {
        // An empty `part` is found in any name and so picks the first input.
        if (Lower(name).find(wanted) != std::string::npos) {
            const int result = jack_connect(jack.client, ours.c_str(), name.c_str());
            // EEXIST means the two ports are already connected, so asking again counts as success.
            if (result != 0 && result != EEXIST)
                throw Error("cannot connect " + ours + " to " + name, "JACK refused it");
            return;
        }
        there += (there.empty() ? "" : ", ") + name;
    }
    throw Error("no JACK MIDI input \"" + part + "\"", there.empty() ? "there is none" : "there are " + there);
}
#endif

}  // namespace

std::string_view OwnPortName(OwnPortKind kind) {
    return kind == OwnPortKind::Jack ? kOwnJackPortName : kOwnAlsaPortName;
}

bool JackServerRuns() {
#ifdef SONORIX_HAVE_JACK
    jack_set_error_function(QuietJack);
    jack_set_info_function(QuietJack);
    // The temporary client is closed as soon as the comparison is done, so the answer holds only
    // for that moment.
    return JackClient().client != nullptr;
#else
    return false;
#endif
}

std::vector<OwnPortKind> AvailableOwnPorts() {
    std::vector<OwnPortKind> kinds;
    // Compiled comes first, so no client is opened when RtMidi could not use JACK anyway.
    if (Compiled(RtMidi::UNIX_JACK) && JackServerRuns()) kinds.push_back(OwnPortKind::Jack);
#if defined(__linux__)
    if (Compiled(RtMidi::LINUX_ALSA) && MidiServiceOpens()) kinds.push_back(OwnPortKind::Alsa);
#endif
    return kinds;
}

std::unique_ptr<MidiOutPort> OpenOwnPort(OwnPortKind kind) {
    const RtMidi::Api api = kind == OwnPortKind::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA;
    // RtMidi tries other APIs when given one it was not built with, which could open a port of the
    // wrong kind.
    if (!Compiled(api)) return nullptr;
    // The callback can only be set on a finished object, so a failing constructor still throws and
    // has to be caught here.
    try {
        auto out = std::make_unique<RtMidiOut>(api, "Sonorix");
        out->setErrorCallback(&IgnoreRtMidiError, nullptr);
        out->openVirtualPort(std::string(kOwnPortShortName));
        return std::make_unique<OwnPort>(std::move(out));
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

void ConnectOwnPort(OwnPortKind kind, const std::string& part) {
#ifdef SONORIX_HAVE_JACK
    if (kind == OwnPortKind::Jack) {
        ConnectJack(part);
        return;
    }
#endif
    throw Error("cannot connect " + std::string(OwnPortName(kind)),
                kind == OwnPortKind::Jack ? "this build of sonorix has no JACK"
                                          : "connect it from the other program, or with aconnect");
}

}  // namespace sonorix

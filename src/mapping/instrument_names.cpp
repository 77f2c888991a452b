// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapping/instrument_names.h"

namespace sonorix {

// General MIDI order; the wording is the program's own, not the standard's.
const std::array<std::string_view, 128> InstrumentNames = {
    "0 Acoustic Grand Piano", "1 Bright Acoustic Piano", "2 Electric Grand Piano",
    "3 Honky Tonk Piano", "4 Rhodes Piano", "5 Chorused Piano", "6 Harpsichord", "7 Clavinet",
    "8 Celesta", "9 Glockenspiel", "10 MusicBox", "11 Vibraphone", "12 Marimba",
    "13 Xylophone", "14 Tubular Bells", "15 Dulcimer",
    "16 Hammond Organ", "17 Percussive Organ", "18 Rock Organ", "19 Church Organ",
    "20 Reed Organ", "21 Accordion", "22 Harmonica", "23 Tango Accordion",
    "24 Acoustic Guitar Nylon", "25 Acoustic Guitar Steel", "26 Electric Guitar Jazz",
    "27 Electric Guitar Clean", "28 Electric Guitar Muted", "29 Overdriven Guitar",
    "30 Distortion Guitar", "31 Guitar Harmonics",
    "32 Acoustic Bass", "33 Electric Bass Finger", "34 Electric Bass Pick", "35 Fretless Bass",
    "36 Slap Bass 1", "37 Slap Bass 2", "38 Synth Bass 1", "39 Synth Bass 2",
    "40 Violin", "41 Viola", "42 Cello", "43 Contrabass", "44 Tremolo Strings",
    "45 Pizzicato Strings", "46 Orchestral Harp", "47 Timpani",
    "48 String Ensemble 1", "49 String Ensemble 2", "50 Synth Strings 1", "51 Synth Strings 2",
    "52 Choir Aahs", "53 Voice Oohs", "54 Synth Voice", "55 Orchestra Hit",
    "56 Trumpet", "57 Trombone", "58 Tuba", "59 Muted Trumpet", "60 French Horn",
    "61 Brass Section", "62 Synth Brass 1", "63 Synth Brass 2",
    "64 Soprano Sax", "65 Alto Sax", "66 Tenor Sax", "67 Baritone Sax", "68 Oboe",
    "69 English Horn", "70 Bassoon", "71 Clarinet",
    "72 Piccolo", "73 Flute", "74 Recorder", "75 Pan Flute", "76 Bottle Blow",
    "77 Shakuhachi", "78 Whistle", "79 Ocarina",
    "80 Lead 1 Square", "81 Lead 2 Sawtooth", "82 Lead 3 CalliopeLead", "83 Lead 4 ChiffLead",
    "84 Lead 5 Charang", "85 Lead 6 Voice", "86 Lead 7 Fifths", "87 Lead 8 BrassLead",
    "88 Pad 1 NewAge", "89 Pad 2 Warm", "90 Pad 3 Polysynth", "91 Pad 4 Choir",
    "92 Pad 5 Bowed", "93 Pad 6 Metallic", "94 Pad 7 Halo", "95 Pad 8 Sweep",
    "96 FX 1 (rain)", "97 FX 2 (soundtrack)", "98 FX 3 (crystal)", "99 FX 4 (atmosphere)",
    "100 FX 5 (brightness)", "101 FX 6 (goblins)", "102 FX 7 (echoes)", "103 FX 8 (sci-fi)",
    "104 Sitar", "105 Banjo", "106 Shamisen", "107 Koto", "108 Kalimba", "109 Bagpipe",
    "110 Fiddle", "111 Shanai",
    "112 Tinkle Bell", "113 Agogo", "114 Steel Drums", "115 Woodblock", "116 Taiko Drum",
    "117 Melodic Tom", "118 Synth Drum", "119 Reverse Cymbal",
    "120 GuitarFretNoise", "121 BreathNoise", "122 Seashore", "123 BirdTweet",
    "124 TelephoneRing", "125 Helicopter", "126 Applause", "127 Gunshot"};

std::string_view InstrumentCaption(long long number) {
    if (number < 0 || number >= static_cast<long long>(InstrumentNames.size())) return {};
    return InstrumentNames[static_cast<std::size_t>(number)];
}

}  // namespace sonorix

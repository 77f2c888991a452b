<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>--lang needs de, fr, es or en</source>
        <translation>--lang braucht de, fr, es oder en</translation>
    </message>
    <message>
        <source>--theme needs system, light or dark</source>
        <translation>--theme braucht system, light oder dark</translation>
    </message>
    <message>
        <source>--data needs a file</source>
        <translation>--data braucht eine Datei</translation>
    </message>
    <message>
        <source>--data given twice</source>
        <translation>--data doppelt angegeben</translation>
    </message>
    <message>
        <source>--settings needs a file</source>
        <translation>--settings braucht eine Datei</translation>
    </message>
    <message>
        <source>--settings given twice</source>
        <translation>--settings doppelt angegeben</translation>
    </message>
    <message>
        <source>%1 needs a position</source>
        <translation>%1 braucht eine Position</translation>
    </message>
    <message>
        <source>--export needs an output file</source>
        <translation>--export braucht eine Ausgabedatei</translation>
    </message>
    <message>
        <source>--export given twice</source>
        <translation>--export doppelt angegeben</translation>
    </message>
    <message>
        <source>--format needs flac, wav, ogg, opus, mp3 or mid</source>
        <translation>--format braucht flac, wav, ogg, opus, mp3 oder mid</translation>
    </message>
    <message>
        <source>--format given twice</source>
        <translation>--format doppelt angegeben</translation>
    </message>
    <message>
        <source>--seconds needs a length in seconds</source>
        <translation>--seconds braucht eine Länge in Sekunden</translation>
    </message>
    <message>
        <source>--seconds given twice</source>
        <translation>--seconds doppelt angegeben</translation>
    </message>
    <message>
        <source>--loudness needs a target in LUFS (such as -16) or off</source>
        <translation>--loudness braucht einen Zielwert in LUFS (etwa -16) oder off</translation>
    </message>
    <message>
        <source>--loudness given twice</source>
        <translation>--loudness doppelt angegeben</translation>
    </message>
    <message>
        <source>--voice given twice</source>
        <translation>--voice doppelt angegeben</translation>
    </message>
    <message>
        <source>--timing needs fixed or heard</source>
        <translation>--timing braucht fixed oder heard</translation>
    </message>
    <message>
        <source>--soundfont needs a file</source>
        <translation>--soundfont braucht eine Datei</translation>
    </message>
    <message>
        <source>--soundfont given twice</source>
        <translation>--soundfont doppelt angegeben</translation>
    </message>
    <message>
        <source>--numbers needs a file</source>
        <translation>--numbers braucht eine Datei</translation>
    </message>
    <message>
        <source>--numbers given twice</source>
        <translation>--numbers doppelt angegeben</translation>
    </message>
    <message>
        <source>--column needs a column&apos;s name or number</source>
        <translation>--column braucht den Namen oder die Nummer einer Spalte</translation>
    </message>
    <message>
        <source>%1 needs a number</source>
        <translation>%1 braucht eine Zahl</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>--export and --events cannot be combined</source>
        <translation>--export und --events lassen sich nicht kombinieren</translation>
    </message>
    <message>
        <source>--export - writes to standard output and needs --format</source>
        <translation>--export - schreibt auf die Standardausgabe und braucht --format</translation>
    </message>
    <message>
        <source>--format goes with --export - (standard output)</source>
        <translation>--format gehört zu --export - (Standardausgabe)</translation>
    </message>
    <message>
        <source>--loudness goes with --export to an audio file or a video</source>
        <translation>--loudness gehört zu --export in eine Audiodatei oder ein Video</translation>
    </message>
    <message>
        <source>--seconds goes with --export or --events</source>
        <translation>--seconds gehört zu --export oder --events</translation>
    </message>
    <message>
        <source>--voice goes with --export or --events</source>
        <translation>--voice gehört zu --export oder --events</translation>
    </message>
    <message>
        <source>--timing goes with --export to a MIDI file</source>
        <translation>--timing gehört zu --export in eine MIDI-Datei</translation>
    </message>
    <message>
        <source>--soundfont goes with --export to an audio file or a video</source>
        <translation>--soundfont gehört zu --export in eine Audiodatei oder ein Video</translation>
    </message>
    <message>
        <source>--video-size and --fps go with --export to a video</source>
        <translation>--video-size und --fps gehören zu --export in ein Video</translation>
    </message>
    <message>
        <source>--force goes with --export to an audio file</source>
        <translation>--force gehört zu --export in eine Audiodatei</translation>
    </message>
    <message>
        <source>two settings files given</source>
        <translation>zwei Einstellungsdateien angegeben</translation>
    </message>
    <message>
        <source>two data files given</source>
        <translation>zwei Datendateien angegeben</translation>
    </message>
    <message>
        <source>--pi and a data file cannot be combined</source>
        <translation>--pi und eine Datendatei lassen sich nicht kombinieren</translation>
    </message>
    <message>
        <source>--data - (standard input) goes with --export or --events</source>
        <translation>--data - (Standardeingabe) gehört zu --export oder --events</translation>
    </message>
    <message>
        <source>--numbers and another data file cannot be combined</source>
        <translation>--numbers und eine weitere Datendatei lassen sich nicht kombinieren</translation>
    </message>
    <message>
        <source>--column, --bands, --log, --min and --max go with --numbers</source>
        <translation>--column, --bands, --log, --min und --max gehören zu --numbers</translation>
    </message>
    <message>
        <source>--min must be below --max</source>
        <translation>--min muss kleiner als --max sein</translation>
    </message>
    <message>
        <source>pi.dat not found in %1</source>
        <translation>pi.dat nicht gefunden in %1</translation>
    </message>
    <message>
        <source>cannot read data file %1</source>
        <translation>Datendatei %1 lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>cannot load data file %1</source>
        <translation>Datendatei %1 lässt sich nicht laden</translation>
    </message>
    <message>
        <source>cannot read numbers file %1</source>
        <translation>Zahlendatei %1 lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>cannot load numbers from %1</source>
        <translation>Zahlen aus %1 lassen sich nicht laden</translation>
    </message>
    <message>
        <source>cannot read settings file %1</source>
        <translation>Einstellungsdatei %1 lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>cannot make a temporary folder</source>
        <translation>ein temporärer Ordner lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>auf die Standardausgabe lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>cannot write the events</source>
        <translation>die Ereignisse lassen sich nicht schreiben</translation>
    </message>
    <message>
        <source>every voice of the setup is muted (or another is soloed); nothing written</source>
        <translation>jede Stimme der Einstellungen ist stumm (oder eine andere auf Solo); nichts geschrieben</translation>
    </message>
    <message>
        <source>warning: no position of %1 has a note; the file is silent</source>
        <translation>Warnung: keine Position von %1 hat eine Note; die Datei ist stumm</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>--speed needs a speed in percent</source>
        <translation>--speed braucht eine Geschwindigkeit in Prozent</translation>
    </message>
    <message>
        <source>--speed needs a percent from 25 to 400, not &quot;%1&quot;</source>
        <translation>--speed braucht einen Prozentwert von 25 bis 400, nicht „%1“</translation>
    </message>
    <message>
        <source>--speed given twice</source>
        <translation>--speed zweimal angegeben</translation>
    </message>
    <message>
        <source>--length needs a length (m:ss or seconds)</source>
        <translation>--length braucht eine Länge (m:ss oder Sekunden)</translation>
    </message>
    <message>
        <source>--length needs a length such as 1:30 or 90 (seconds), not &quot;%1&quot;</source>
        <translation>--length braucht eine Länge wie 1:30 oder 90 (Sekunden), nicht „%1“</translation>
    </message>
    <message>
        <source>--length given twice</source>
        <translation>--length zweimal angegeben</translation>
    </message>
    <message>
        <source>--tempo needs quarter notes a minute</source>
        <translation>--tempo braucht Viertelnoten je Minute</translation>
    </message>
    <message>
        <source>--tempo needs quarter notes a minute from 20 to 400, not &quot;%1&quot;</source>
        <translation>--tempo braucht Viertelnoten je Minute von 20 bis 400, nicht „%1“</translation>
    </message>
    <message>
        <source>--meter needs a meter such as 3/4</source>
        <translation>--meter braucht eine Taktart wie 3/4</translation>
    </message>
    <message>
        <source>--meter needs a meter such as 4/4, 3/4 or 6/8, not &quot;%1&quot;</source>
        <translation>--meter braucht eine Taktart wie 4/4, 3/4 oder 6/8, nicht „%1“</translation>
    </message>
    <message>
        <source>--recipe needs a file</source>
        <translation>--recipe braucht eine Datei</translation>
    </message>
    <message>
        <source>--recipe given twice</source>
        <translation>--recipe zweimal angegeben</translation>
    </message>
    <message>
        <source>%1 needs a whole number, not &quot;%2&quot;</source>
        <translation>%1 braucht eine ganze Zahl, nicht „%2“</translation>
    </message>
    <message>
        <source>--export writes MIDI (.mid), audio files (.wav, .flac, .ogg, .opus, .mp3) or videos (.mp4, .webm): the name must end in one of these</source>
        <translation>--export schreibt MIDI (.mid), Audiodateien (.wav, .flac, .ogg, .opus, .mp3) oder Videos (.mp4, .webm): der Name muss auf eine dieser Endungen enden</translation>
    </message>
    <message>
        <source>--video-size needs a width and height such as 1920x1080, even, from 16 to 4096</source>
        <translation>--video-size braucht Breite und Höhe wie 1920x1080, gerade, von 16 bis 4096</translation>
    </message>
    <message>
        <source>--video-size needs a width and height such as 1920x1080, even, from 16 to 4096, not &quot;%1&quot;</source>
        <translation>--video-size braucht Breite und Höhe wie 1920x1080, gerade, von 16 bis 4096, nicht „%1“</translation>
    </message>
    <message>
        <source>--fps needs a whole number of frames a second from 1 to 120</source>
        <translation>--fps braucht eine ganze Zahl von Bildern je Sekunde von 1 bis 120</translation>
    </message>
    <message>
        <source>--fps needs a whole number of frames a second from 1 to 120, not &quot;%1&quot;</source>
        <translation>--fps braucht eine ganze Zahl von Bildern je Sekunde von 1 bis 120, nicht „%1“</translation>
    </message>
    <message>
        <source>--format is flac, wav, ogg, opus, mp3 or mid, not &quot;%1&quot;</source>
        <translation>--format ist flac, wav, ogg, opus, mp3 oder mid, nicht „%1“</translation>
    </message>
    <message>
        <source>--seconds needs a number of seconds above 0, up to a week, not &quot;%1&quot;</source>
        <translation>--seconds braucht eine Sekundenzahl über 0, bis zu einer Woche, nicht „%1“</translation>
    </message>
    <message>
        <source>--loudness needs a target from -70 to -5 LUFS, or off, not &quot;%1&quot;</source>
        <translation>--loudness braucht ein Ziel von -70 bis -5 LUFS oder off, nicht „%1“</translation>
    </message>
    <message>
        <source>--voice needs a voice from 1 to %1</source>
        <translation>--voice braucht eine Stimme von 1 bis %1</translation>
    </message>
    <message>
        <source>--voice needs a voice from 1 to %1, not &quot;%2&quot;</source>
        <translation>--voice braucht eine Stimme von 1 bis %1, nicht „%2“</translation>
    </message>
    <message>
        <source>--timing is fixed or heard, not &quot;%1&quot;</source>
        <translation>--timing ist fixed oder heard, nicht „%1“</translation>
    </message>
    <message>
        <source>--column given more than 16 times: a setup has at most 16 voices</source>
        <translation>--column mehr als 16-mal angegeben: eine Einstellung hat höchstens 16 Stimmen</translation>
    </message>
    <message>
        <source>--title needs a text</source>
        <translation>--title braucht einen Text</translation>
    </message>
    <message>
        <source>--title given twice</source>
        <translation>--title zweimal angegeben</translation>
    </message>
    <message>
        <source>--label needs a column&apos;s name or number</source>
        <translation>--label braucht den Namen oder die Nummer einer Spalte</translation>
    </message>
    <message>
        <source>--label given twice</source>
        <translation>--label zweimal angegeben</translation>
    </message>
    <message>
        <source>--bands needs a whole number from 2 to 62</source>
        <translation>--bands braucht eine ganze Zahl von 2 bis 62</translation>
    </message>
    <message>
        <source>--bands needs a whole number from 2 to 62, not &quot;%1&quot;</source>
        <translation>--bands braucht eine ganze Zahl von 2 bis 62, nicht „%1“</translation>
    </message>
    <message>
        <source>%1 needs a number, not &quot;%2&quot;</source>
        <translation>%1 braucht eine Zahl, nicht „%2“</translation>
    </message>
    <message>
        <source>--connect needs a part of another program&apos;s port name</source>
        <translation>--connect braucht einen Teil des Portnamens eines anderen Programms</translation>
    </message>
    <message>
        <source>--connect given twice</source>
        <translation>--connect zweimal angegeben</translation>
    </message>
    <message>
        <source>--port needs an output&apos;s number or name</source>
        <translation>--port braucht die Nummer oder den Namen eines Ausgangs</translation>
    </message>
    <message>
        <source>--port given twice</source>
        <translation>--port zweimal angegeben</translation>
    </message>
    <message>
        <source>more than one file given: %1, %2</source>
        <translation>mehr als eine Datei angegeben: %1, %2</translation>
    </message>
    <message>
        <source>--play cannot be combined with --export or --events</source>
        <translation>--play lässt sich nicht mit --export oder --events kombinieren</translation>
    </message>
    <message>
        <source>--port goes with --play</source>
        <translation>--port gehört zu --play</translation>
    </message>
    <message>
        <source>--connect goes with --play --port jack or --port alsa</source>
        <translation>--connect gehört zu --play --port jack oder --port alsa</translation>
    </message>
    <message>
        <source>--speed, --length, --tempo and --meter go with --export or --events</source>
        <translation>--speed, --length, --tempo und --meter gehören zu --export oder --events</translation>
    </message>
    <message>
        <source>--speed and --length cannot be combined: the length sets the speed</source>
        <translation>--speed und --length lassen sich nicht kombinieren: die Länge bestimmt die Geschwindigkeit</translation>
    </message>
    <message>
        <source>two files with a recipe given</source>
        <translation>zwei Dateien mit Rezept angegeben</translation>
    </message>
    <message>
        <source>a recipe brings its own settings and data: it cannot be combined with --pi, --data, --numbers or --settings</source>
        <translation>ein Rezept bringt eigene Einstellungen und Daten mit: es lässt sich nicht mit --pi, --data, --numbers oder --settings kombinieren</translation>
    </message>
    <message>
        <source>--label goes with --numbers</source>
        <translation>--label gehört zu --numbers</translation>
    </message>
    <message>
        <source>, %1 left</source>
        <translation>, noch %1</translation>
    </message>
    <message>
        <source>the work was cancelled; nothing written</source>
        <translation>die Arbeit wurde abgebrochen; nichts geschrieben</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>Standardeingabe</translation>
    </message>
    <message>
        <source>cannot load the data from %1</source>
        <translation>die Daten aus %1 lassen sich nicht laden</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>%1 lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>data file %1</source>
        <translation>Datendatei %1</translation>
    </message>
    <message>
        <source>a setup has at most %1 voices</source>
        <translation>eine Einstellung hat höchstens %1 Stimmen</translation>
    </message>
    <message>
        <source>the setup has one voice</source>
        <translation>die Einstellung hat eine Stimme</translation>
    </message>
    <message>
        <source>the setup has %1 voices</source>
        <translation>die Einstellung hat %1 Stimmen</translation>
    </message>
    <message>
        <source>no speed from 25 % to 400 % makes the range last %1; nothing written</source>
        <translation>keine Geschwindigkeit von 25 % bis 400 % lässt den Bereich %1 dauern; nichts geschrieben</translation>
    </message>
    <message>
        <source>%1 line %2: %3</source>
        <translation>%1 Zeile %2: %3</translation>
    </message>
    <message>
        <source>warning: %1; the voice is silent</source>
        <translation>Warnung: %1; die Stimme ist stumm</translation>
    </message>
    <message>
        <source>voice %1: </source>
        <translation>Stimme %1: </translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>%1 symbols</source>
        <translation>%1 Symbole</translation>
    </message>
    <message>
        <source>warning: %1the range starts at %2, past the end of the data (%3)</source>
        <translation>Warnung: %1der Bereich beginnt bei %2, hinter dem Ende der Daten (%3)</translation>
    </message>
    <message>
        <source>warning: %1the data (%2) end before the range %3; it plays to %4</source>
        <translation>Warnung: %1die Daten (%2) enden vor dem Bereich %3; er spielt bis %4</translation>
    </message>
    <message>
        <source>exporting position %1 of %2</source>
        <translation>exportiere Position %1 von %2</translation>
    </message>
    <message>
        <source>not enough space for %1</source>
        <translation>nicht genug Platz für %1</translation>
    </message>
    <message>
        <source>%1 (--force renders it anyway)</source>
        <translation>%1 (--force rendert trotzdem)</translation>
    </message>
    <message>
        <source>rendering second %1 of %2</source>
        <translation>rendere Sekunde %1 von %2</translation>
    </message>
    <message>
        <source>this build of sonorix makes no videos</source>
        <translation>dieser Build von sonorix erstellt keine Videos</translation>
    </message>
    <message>
        <source>the range %1 holds no position of the data (%2 symbols); nothing written</source>
        <translation>der Bereich %1 enthält keine Position der Daten (%2 Symbole); nichts geschrieben</translation>
    </message>
    <message>
        <source>the clip from position %1 starts past the end of the data (%2 symbols); nothing written</source>
        <translation>der Ausschnitt ab Position %1 beginnt hinter dem Ende der Daten (%2 Symbole); nichts geschrieben</translation>
    </message>
    <message>
        <source>the clip of %1 from position %2 is empty: no position from there to the end of the data has a note; nothing written</source>
        <translation>der Ausschnitt von %1 ab Position %2 ist leer: keine Position von dort bis zum Ende der Daten hat eine Note; nichts geschrieben</translation>
    </message>
    <message>
        <source>warning: the file carries no recipe: %1</source>
        <translation>Warnung: die Datei trägt kein Rezept: %1</translation>
    </message>
    <message>
        <source>stopped by %1; nothing written</source>
        <translation>durch %1 beendet; nichts geschrieben</translation>
    </message>
    <message>
        <source>stopped by %1</source>
        <translation>durch %1 beendet</translation>
    </message>
    <message>
        <source>playing position %1 %2</source>
        <translation>spiele Position %1 %2</translation>
    </message>
    <message>
        <source>Sonorix&apos;s own JACK port cannot work</source>
        <translation>der eigene JACK-Port von Sonorix kann nicht arbeiten</translation>
    </message>
    <message>
        <source>no JACK server runs</source>
        <translation>es läuft kein JACK-Server</translation>
    </message>
    <message>
        <source>Sonorix&apos;s own ALSA port cannot work</source>
        <translation>der eigene ALSA-Port von Sonorix kann nicht arbeiten</translation>
    </message>
    <message>
        <source>there is no ALSA sequencer</source>
        <translation>es gibt keinen ALSA-Sequencer</translation>
    </message>
    <message>
        <source>no MIDI output &quot;%1&quot;</source>
        <translation>kein MIDI-Ausgang „%1“</translation>
    </message>
    <message>
        <source>there is none</source>
        <translation>es gibt keinen</translation>
    </message>
    <message>
        <source>there are %1</source>
        <translation>es gibt %1</translation>
    </message>
    <message>
        <source>this build of sonorix reads no videos</source>
        <translation>dieser Build von sonorix liest keine Videos</translation>
    </message>
    <message>
        <source>cannot read the recipe of %1</source>
        <translation>das Rezept von %1 lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>%1 holds no recipe</source>
        <translation>%1 enthält kein Rezept</translation>
    </message>
    <message>
        <source>Sonorix writes one into heard MIDI, audio and video files, not into Export MIDI&apos;s fixed timing</source>
        <translation>Sonorix schreibt eines in hörgetreue MIDI-, Audio- und Videodateien, nicht in das feste Timing von MIDI exportieren</translation>
    </message>
    <message>
        <source>--threads goes with --export to an audio file or a video</source>
        <translation>--threads gehört zu --export in eine Audiodatei oder ein Video</translation>
    </message>
    <message>
        <source>--title goes with --export to a video or a score</source>
        <translation>--title gehört zu --export in ein Video oder in Noten</translation>
    </message>
    <message>
        <source>Usage: sonorix [--pi | --data FILE] [--settings FILE.314] [--from N] [--to M] [FILE]
       sonorix --recipe CLIP [--from N] [--to M] [--seconds S] ...
       sonorix --numbers FILE.csv [--column C] [--bands N] [--log] [--min X] [--max Y] ...
       sonorix ... --export OUT.mid [--timing fixed|heard] [--seconds S]
       sonorix ... --export OUT.wav|.flac|.ogg|.opus|.mp3 [--seconds S]
                   [--loudness LUFS|off] [--soundfont FILE] [--force] [--threads N]
       sonorix ... --export OUT.mp4|.webm [--video-size WxH] [--fps N] [--seconds S]
                   [--loudness LUFS|off] [--soundfont FILE]
       sonorix ... --export OUT.musicxml|.mxl|.ly|.pdf [--title T] [--seconds S]
                   [--force]
       sonorix ... --export - --format flac|wav|ogg|opus|mp3|mid
       sonorix ... --events [--seconds S]
       sonorix ... --play [--port N|NAME|jack|alsa [--connect PORT]] [--seconds S]
       sonorix ... --export ... | --events ... [--voice N]
       sonorix ... --export ... | --events ... [--speed P | --length L]
                   [--tempo BPM] [--meter N/D]
       sonorix ... [--lang de|fr|es|en] [--theme system|light|dark]
       sonorix --help | --version

Without --export or --events the window opens with the files loaded.

  --pi               use pi.dat, installed with the program (the default
                     for --export and --events)
  --data FILE        use any file as data, one symbol per byte; - reads
                     standard input
  --settings FILE    load a .314 settings file (else the start-up setup)
  --from N, --to M   the positions to play, after the settings are read,
                     for every voice; with --numbers every row by default
  --recipe CLIP      what made CLIP (a heard .mid, audio or video Sonorix
                     wrote): its settings, its data (found by its name
                     and checked by its SHA-256), its range and clip
  FILE               a .314 file as --settings, a .mid, audio or video
                     file as --recipe, any other as --data
  --numbers FILE     use a column of numbers (CSV, TSV, or one number a
                     line) as data: each row becomes the symbol of the
                     band its number falls in (0-9, a-z, A-Z), an empty
                     cell or text a space
  --column C         the column by header name or number (default: the
                     first column of numbers, or the settings file&apos;s);
                     each further --column adds a voice that reads its
                     column, with voice 1&apos;s tables on the next channel
  --label L          the column that labels each row, by name or number
                     (default: the first column without numbers)
  --bands N          how many bands, 2 to 62 (default 10)
  --log              bands of equal ratio rather than equal width
  --min X, --max Y   the range the bands divide (default: the column&apos;s
                     own); numbers outside it go to the end bands
  --export OUT.mid   write the range as a MIDI file, with no window
  --timing fixed     every note 127 ticks at 110 BPM, as Export MIDI (default)
  --timing heard     every note as long as Play sounds it (1 tick = 1 ms)
  --export OUT.wav   render the range as Play sounds it, 48 kHz stereo;
                     also .flac, .ogg (Vorbis), .opus and .mp3
  --export OUT.mp4   a video of the piano roll with the sound: MP4 (H.264,
                     AAC) or .webm (VP9, Opus); needs no display
  --video-size WxH   the video&apos;s frame size (default 1280x720)
  --fps N            the video&apos;s frames a second (default 30)
  --export OUT.musicxml  the range as sheet music, each symbol under its
                     note: MusicXML, compressed MusicXML (.mxl), LilyPond
                     (.ly), or a PDF engraved by LilyPond (the package
                     lilypond); more than 100,000 notes want --force
  --title TEXT       a video&apos;s header in place of the file names, or a
                     score&apos;s title (default: the data&apos;s name)
  --export -         write to standard output, in the --format given;
                     messages go to standard error
  --format F         flac, wav, ogg, opus, mp3 or mid, for --export -
  --seconds S        a clip: S seconds of Play&apos;s time from the range&apos;s
                     first position (--from, else the settings&apos; &quot;Note
                     from&quot;), past &quot;Note to&quot; if need be, up to the end of
                     the data; audio fades out over its last 2 seconds
  --loudness LUFS    normalise the sound of audio and video to this
                     loudness (EBU R128), its true peak at most -1 dBTP;
                     --loudness off keeps the render&apos;s own level
                     (default: -16 for a clip, off for the whole range)
  --soundfont FILE   the SoundFont (.sf2, .sf3) to render with, or of the
                     window&apos;s synthesizer; else the settings file&apos;s, else
                     the General MIDI one
  --threads N        render a long sound on N threads (default: one a
                     core); 1 renders it on one
  --force            render even when the file may not fit in the free
                     space (without it that stops the export)
  --events           print one tab-separated line per position; with
                     --numbers a value column gives each row&apos;s number
                     and a label column its label;
                     with several voices a first column gives the voice
                     and the rows come in the order the notes sound
  --play             play the range live with no window, to the built-in
                     synthesizer; Ctrl+C stops it with every note off
  --port N|NAME      --play to another MIDI output: its number or a part
                     of its name; jack or alsa for Sonorix&apos;s own port,
                     which other programs record from
  --connect PORT     connect Sonorix&apos;s own port to another program&apos;s port
                     (a part of its name) before the first note
  --speed P          play at P percent, 25 to 400 (default 100, or the
                     settings file&apos;s): every duration and delay
  --length L         the speed at which the range, every voice, lasts L
                     (m:ss or seconds) from its start to its last note
  --tempo BPM        quarter notes a minute, 20 to 400: note values are
                     timed by it, and --timing heard writes 480 ticks a
                     quarter at the tempo times the speed
  --meter N/D        the time signature of --timing heard (4/4, 3/4, 6/8)
  --voice N          only voice N of a setup of several voices (muted or
                     not), on its channel and after its delay
  --lang L           the language of the window and of these messages,
                     de, fr, es or en (default: the system&apos;s)
  --theme T          the window&apos;s colours: system, light or dark
  --quiet, -q        no warnings (settings lines that play nothing, a
                     silent range) and no summary on standard error

Exit status: 0 done, 1 failed (nothing written; an empty range or clip
is a failure), 2 a command line that is not valid, 128 + N stopped by
signal N (130 SIGINT, 143 SIGTERM, 129 SIGHUP; nothing written).
</source>
        <translation>Aufruf: sonorix [--pi | --data DATEI] [--settings DATEI.314] [--from N] [--to M] [DATEI]
       sonorix --recipe CLIP [--from N] [--to M] [--seconds S] ...
       sonorix --numbers DATEI.csv [--column C] [--bands N] [--log] [--min X] [--max Y] ...
       sonorix ... --export AUS.mid [--timing fixed|heard] [--seconds S]
       sonorix ... --export AUS.wav|.flac|.ogg|.opus|.mp3 [--seconds S]
                   [--loudness LUFS|off] [--soundfont DATEI] [--force] [--threads N]
       sonorix ... --export AUS.mp4|.webm [--video-size BxH] [--fps N] [--seconds S]
                   [--loudness LUFS|off] [--soundfont DATEI]
       sonorix ... --export AUS.musicxml|.mxl|.ly|.pdf [--title T] [--seconds S]
                   [--force]
       sonorix ... --export - --format flac|wav|ogg|opus|mp3|mid
       sonorix ... --events [--seconds S]
       sonorix ... --play [--port N|NAME|jack|alsa [--connect PORT]] [--seconds S]
       sonorix ... --export ... | --events ... [--voice N]
       sonorix ... --export ... | --events ... [--speed P | --length L]
                   [--tempo BPM] [--meter N/D]
       sonorix ... [--lang de|fr|es|en] [--theme system|light|dark]
       sonorix --help | --version

Ohne --export oder --events öffnet sich das Fenster mit den geladenen Dateien.

  --pi               pi.dat verwenden, mit dem Programm installiert (die
                     Vorgabe für --export und --events)
  --data DATEI       eine beliebige Datei als Daten, ein Symbol je Byte;
                     - liest die Standardeingabe
  --settings DATEI   eine .314-Einstellungsdatei laden (sonst die
                     Starteinstellungen)
  --from N, --to M   die zu spielenden Positionen, nach dem Lesen der
                     Einstellungen, für jede Stimme; mit --numbers als
                     Vorgabe jede Zeile
  --recipe CLIP      was CLIP erzeugt hat (eine hörgetreue .mid-, Audio-
                     oder Videodatei von Sonorix): ihre Einstellungen, ihre
                     Daten (nach Name gesucht und per SHA-256 geprüft), ihr
                     Bereich und Ausschnitt
  DATEI              eine .314-Datei wie --settings, eine .mid-, Audio- oder
                     Videodatei wie --recipe, jede andere wie --data
  --numbers DATEI    eine Zahlenspalte (CSV, TSV oder eine Zahl je Zeile)
                     als Daten: jede Zeile wird zum Symbol des Bands, in das
                     ihre Zahl fällt (0-9, a-z, A-Z), eine leere Zelle oder
                     ein Text zu einem Leerzeichen
  --column C         die Spalte nach Überschrift oder Nummer (Vorgabe: die
                     erste Zahlenspalte oder die der Einstellungsdatei);
                     jedes weitere --column fügt eine Stimme hinzu, die ihre
                     Spalte liest, mit den Tabellen von Stimme 1 auf dem
                     nächsten Kanal
  --label L          die Spalte, die jede Zeile beschriftet, nach Name oder
                     Nummer (Vorgabe: die erste Spalte ohne Zahlen)
  --bands N          wie viele Bänder, 2 bis 62 (Vorgabe 10)
  --log              Bänder mit gleichem Verhältnis statt gleicher Breite
  --min X, --max Y   der Bereich, den die Bänder teilen (Vorgabe: der der
                     Spalte); Zahlen außerhalb kommen in die Randbänder
  --export AUS.mid   den Bereich als MIDI-Datei schreiben, ohne Fenster
  --timing fixed     jede Note 127 Ticks bei 110 BPM, wie MIDI exportieren
                     (Vorgabe)
  --timing heard     jede Note so lang, wie die Wiedergabe sie klingen lässt
                     (1 Tick = 1 ms)
  --export AUS.wav   den Bereich so rendern, wie die Wiedergabe ihn spielt,
                     48 kHz Stereo; auch .flac, .ogg (Vorbis), .opus und .mp3
  --export AUS.mp4   ein Video der Pianorolle mit Ton: MP4 (H.264, AAC)
                     oder .webm (VP9, Opus); braucht keinen Bildschirm
  --video-size BxH   die Bildgröße des Videos (Vorgabe 1280x720)
  --fps N            die Bilder je Sekunde des Videos (Vorgabe 30)
  --export AUS.musicxml  der Bereich als Noten, jedes Symbol unter seiner
                     Note: MusicXML, komprimiertes MusicXML (.mxl), LilyPond
                     (.ly) oder ein von LilyPond gesetztes PDF (Paket
                     lilypond); über 100.000 Noten brauchen --force
  --title TEXT       die Überschrift eines Videos anstelle der Dateinamen
                     oder der Titel der Noten (Vorgabe: der Name der Daten)
  --export -         auf die Standardausgabe schreiben, im angegebenen
                     --format; Meldungen gehen auf die Standardfehlerausgabe
  --format F         flac, wav, ogg, opus, mp3 oder mid, für --export -
  --seconds S        ein Ausschnitt: S Sekunden Wiedergabezeit ab der ersten
                     Position des Bereichs (--from, sonst „Note from“ der
                     Einstellungen), wenn nötig über „Note to“ hinaus, bis
                     zum Ende der Daten; Audio wird in den letzten 2
                     Sekunden ausgeblendet
  --loudness LUFS    den Ton von Audio und Video auf diese Lautheit
                     normalisieren (EBU R128), Spitzenpegel höchstens
                     -1 dBTP; --loudness off behält den Pegel des Renderns
                     (Vorgabe: -16 für einen Ausschnitt, off für den ganzen
                     Bereich)
  --soundfont DATEI  der SoundFont (.sf2, .sf3) zum Rendern oder für den
                     Synthesizer des Fensters; sonst der der
                     Einstellungsdatei, sonst der General-MIDI-SoundFont
  --threads N        einen langen Klang auf N Threads rendern (Vorgabe:
                     einer je Kern); 1 rendert auf einem
  --force            auch rendern, wenn die Datei womöglich nicht in den
                     freien Platz passt (ohne das bricht der Export ab)
  --events           eine tabulatorgetrennte Zeile je Position ausgeben; mit
                     --numbers gibt eine Wertspalte die Zahl jeder Zeile an
                     und eine Beschriftungsspalte ihre Beschriftung;
                     bei mehreren Stimmen nennt eine erste Spalte die Stimme
                     und die Zeilen kommen in der Reihenfolge, in der die
                     Noten klingen
  --play             den Bereich ohne Fenster live auf dem eingebauten
                     Synthesizer spielen; Strg+C hält ihn an, alle Noten aus
  --port N|NAME      --play auf einen anderen MIDI-Ausgang: seine Nummer
                     oder ein Teil seines Namens; jack oder alsa für den
                     eigenen Port von Sonorix, den andere Programme
                     aufnehmen
  --connect PORT     den eigenen Port von Sonorix vor der ersten Note mit dem
                     Port eines anderen Programms verbinden (ein Teil seines
                     Namens)
  --speed P          mit P Prozent spielen, 25 bis 400 (Vorgabe 100 oder die
                     der Einstellungsdatei): jede Dauer und Verzögerung
  --length L         die Geschwindigkeit, bei der der Bereich, jede Stimme,
                     L (m:ss oder Sekunden) dauert, vom Anfang bis zur
                     letzten Note
  --tempo BPM        Viertelnoten je Minute, 20 bis 400: Notenwerte richten
                     sich danach, und --timing heard schreibt 480 Ticks je
                     Viertel beim Tempo mal der Geschwindigkeit
  --meter N/D        die Taktart von --timing heard (4/4, 3/4, 6/8)
  --voice N          nur Stimme N einer Einstellung mit mehreren Stimmen
                     (stumm oder nicht), auf ihrem Kanal und nach ihrer
                     Verzögerung
  --lang L           die Sprache des Fensters und dieser Meldungen, de, fr,
                     es oder en (Vorgabe: die des Systems)
  --theme T          die Farben des Fensters: system, light oder dark
  --quiet, -q        keine Warnungen (Einstellungszeilen, die nichts spielen,
                     ein stummer Bereich) und keine Zusammenfassung auf der
                     Standardfehlerausgabe

Rückgabewert: 0 erledigt, 1 fehlgeschlagen (nichts geschrieben; ein leerer
Bereich oder Ausschnitt ist ein Fehlschlag), 2 eine ungültige Befehlszeile,
128 + N durch Signal N beendet (130 SIGINT, 143 SIGTERM, 129 SIGHUP;
nichts geschrieben).
</translation>
    </message>
    <message>
        <source>notating position %1 of %2</source>
        <translation>setze Position %1 von %2 in Noten</translation>
    </message>
    <message>
        <source>making second %1 of %2</source>
        <translation>erstelle Sekunde %1 von %2</translation>
    </message>
    <message>
        <source>listing position %1 of %2</source>
        <translation>liste Position %1 von %2</translation>
    </message>
    <message>
        <source>--control needs shuffle:SEED or random:SEED</source>
        <translation>--control braucht shuffle:SEED oder random:SEED</translation>
    </message>
    <message>
        <source>the range holds no position of the data; nothing written</source>
        <translation>der Bereich enthält keine Position der Daten; nichts geschrieben</translation>
    </message>
    <message>
        <source>--abx needs a folder</source>
        <translation>--abx braucht einen Ordner</translation>
    </message>
    <message>
        <source>--abx given twice</source>
        <translation>--abx doppelt angegeben</translation>
    </message>
    <message>
        <source>--trials needs a whole number from 1 to %1</source>
        <translation>--trials braucht eine ganze Zahl von 1 bis %1</translation>
    </message>
    <message>
        <source>--stats and --describe cannot be combined with each other, --export, --events or --play</source>
        <translation>--stats und --describe lassen sich weder miteinander noch mit --export, --events oder --play kombinieren</translation>
    </message>
    <message>
        <source>--abx cannot be combined with --export, --events, --play, --stats or --describe</source>
        <translation>--abx lässt sich nicht mit --export, --events, --play, --stats oder --describe kombinieren</translation>
    </message>
    <message>
        <source>--abx needs --control shuffle:SEED or random:SEED</source>
        <translation>--abx braucht --control shuffle:SEED oder random:SEED</translation>
    </message>
    <message>
        <source>--trials and --control go with --abx</source>
        <translation>--trials und --control gehören zu --abx</translation>
    </message>
    <message>
        <source>
The listening lab:
  --stats            print each voice&apos;s statistics over its range, one
                     tab-separated line each: count SYMBOL N; chi2 X df D
                     p P over digits|symbols (against equal counts of the
                     ten digits, or of the range&apos;s own symbols); longest_run
                     SYMBOL LENGTH POSITION (the first of equal runs); pair
                     and triple SYMBOLS N FIRST, the most repeated; with
                     several voices a first column gives the voice
  --describe         print a short paragraph of the range, for a screen
                     reader or a caption
  --abx DIR          write a blind test: trial-K-A.flac, trial-K-B.flac and
                     trial-K-X.flac for each trial, and key.tsv (trial, the
                     letter X is, the letter that is the data)
  --control C        the --abx control: shuffle:SEED (the clip&apos;s symbols
                     in another order) or random:SEED (drawn with their
                     frequencies); the same seed gives the same trials
  --trials N         how many trials, 1 to 1000 (default 12); --seconds
                     gives each clip&apos;s length (default 8)
</source>
        <translation>
Das Hörlabor:
  --stats            die Statistik jeder Stimme über ihren Bereich ausgeben,
                     je eine tabulatorgetrennte Zeile: count SYMBOL N; chi2
                     X df D p P over digits|symbols (gegen gleiche Anzahlen
                     der zehn Ziffern oder der eigenen Symbole des Bereichs);
                     longest_run SYMBOL LÄNGE POSITION (die erste gleich
                     langer Folgen); pair und triple SYMBOLE N ERSTE, die
                     häufigsten; mit mehreren Stimmen nennt eine erste
                     Spalte die Stimme
  --describe         einen kurzen Absatz über den Bereich ausgeben, für
                     einen Bildschirmleser oder eine Bildunterschrift
  --abx ORDNER       einen Blindtest schreiben: trial-K-A.flac,
                     trial-K-B.flac und trial-K-X.flac je Durchgang und
                     key.tsv (Durchgang, welcher Buchstabe X ist, welcher
                     Buchstabe die Daten sind)
  --control C        die Kontrolle für --abx: shuffle:SEED (die Symbole
                     des Ausschnitts in anderer Reihenfolge) oder
                     random:SEED (gezogen mit ihren Häufigkeiten); derselbe
                     Startwert gibt dieselben Durchgänge
  --trials N         wie viele Durchgänge, 1 bis 1000 (Vorgabe 12);
                     --seconds gibt die Länge jedes Ausschnitts (Vorgabe 8)
</translation>
    </message>
    <message>
        <source>cannot write the statistics</source>
        <translation>die Statistik lässt sich nicht schreiben</translation>
    </message>
    <message>
        <source>wrote %1 trials and key.tsv to </source>
        <translation>%1 Durchgänge und key.tsv geschrieben nach </translation>
    </message>
    <message>
        <source>once</source>
        <translation>einmal</translation>
    </message>
    <message>
        <source>%1 times</source>
        <translation>%1-mal</translation>
    </message>
    <message>
        <source>no</source>
        <translation>kein</translation>
    </message>
    <message>
        <source>one</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>two</source>
        <translation>zwei</translation>
    </message>
    <message>
        <source>three</source>
        <translation>drei</translation>
    </message>
    <message>
        <source>four</source>
        <translation>vier</translation>
    </message>
    <message>
        <source>five</source>
        <translation>fünf</translation>
    </message>
    <message>
        <source>six</source>
        <translation>sechs</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>sieben</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>acht</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>neun</translation>
    </message>
    <message>
        <source>ten</source>
        <translation>zehn</translation>
    </message>
    <message>
        <source>eleven</source>
        <translation>elf</translation>
    </message>
    <message>
        <source>twelve</source>
        <translation>zwölf</translation>
    </message>
    <message>
        <source>Voice %1: </source>
        <translation>Stimme %1: </translation>
    </message>
    <message>
        <source>an empty range.</source>
        <translation>ein leerer Bereich.</translation>
    </message>
    <message>
        <source>positions %1 to %2 (%3 symbols)</source>
        <translation>Positionen %1 bis %2 (%3 Symbole)</translation>
    </message>
    <message>
        <source>, lasts %1</source>
        <translation>, dauert %1</translation>
    </message>
    <message>
        <source>%1 distinct symbols: %2.</source>
        <translation>%1 verschiedene Symbole: %2.</translation>
    </message>
    <message>
        <source> Most common %1 (%2), least common %3 (%4).</source>
        <translation> Am häufigsten %1 (%2), am seltensten %3 (%4).</translation>
    </message>
    <message>
        <source> Longest run: %1 %2s at position %3.</source>
        <translation> Längste Folge: %1 Mal die %2 an Position %3.</translation>
    </message>
    <message>
        <source> No symbol comes twice in a row.</source>
        <translation> Kein Symbol kommt zweimal hintereinander.</translation>
    </message>
    <message>
        <source> No position has a note.</source>
        <translation> Keine Position hat eine Note.</translation>
    </message>
    <message>
        <source> Every note is %1.</source>
        <translation> Jede Note ist %1.</translation>
    </message>
    <message>
        <source> Notes from %1 to %2.</source>
        <translation> Noten von %1 bis %2.</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source> Lowest %1, highest %2.</source>
        <translation> Niedrigster Wert %1, höchster %2.</translation>
    </message>
    <message>
        <source>the window, videos and live play need %1, which cannot be opened</source>
        <translation>das Fenster, Videos und das Live-Spiel brauchen %1, das sich nicht öffnen lässt</translation>
    </message>
    <message>
        <source>this build of sonorix plays nothing live</source>
        <translation>dieser Build von sonorix spielt nichts live</translation>
    </message>
</context>
<context>
    <name>Sonorix</name>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Unerwarteter Fehler</translation>
    </message>
    <message>
        <source>Note table: one line per symbol, such as 5=A4; symbols without a line are silent.</source>
        <translation>Notentabelle: eine Zeile je Symbol, etwa 5=A4; Symbole ohne Zeile bleiben stumm.</translation>
    </message>
    <message>
        <source>Duration table: how long each symbol&apos;s note sounds, in ms (used when Duration is ticked).</source>
        <translation>Dauertabelle: wie lange die Note jedes Symbols klingt, in ms (wenn „Duration“ angehakt ist).</translation>
    </message>
    <message>
        <source>Instrument table: the General MIDI program 0-127 per symbol (used when Instrument is ticked).</source>
        <translation>Instrumententabelle: das General-MIDI-Programm 0-127 je Symbol (wenn „Instrument“ angehakt ist).</translation>
    </message>
    <message>
        <source>Volume table: 0-255 per symbol, above 127 sounds as 127 (used when Volume is ticked).</source>
        <translation>Lautstärketabelle: 0-255 je Symbol, über 127 klingt wie 127 (wenn „Volume“ angehakt ist).</translation>
    </message>
    <message>
        <source>Take durations from the duration table; unticked, every note lasts Const duration.</source>
        <translation>Dauern aus der Dauertabelle nehmen; ohne Haken dauert jede Note so lange wie die feste Dauer.</translation>
    </message>
    <message>
        <source>Take instruments from the instrument table; unticked, every note uses Const instrument.</source>
        <translation>Instrumente aus der Instrumententabelle nehmen; ohne Haken spielt jede Note das feste Instrument.</translation>
    </message>
    <message>
        <source>Take volumes from the volume table; unticked, every note has Const volume.</source>
        <translation>Lautstärken aus der Lautstärketabelle nehmen; ohne Haken hat jede Note die feste Lautstärke.</translation>
    </message>
    <message>
        <source>The instrument of every note while Instrument is unticked.</source>
        <translation>Das Instrument jeder Note, solange „Instrument“ nicht angehakt ist.</translation>
    </message>
    <message>
        <source>Play the range again and again until Stop.</source>
        <translation>Den Bereich immer wieder spielen, bis Stopp.</translation>
    </message>
    <message>
        <source>Const duration: how long every note sounds, in ms, while Duration is unticked.</source>
        <translation>Feste Dauer: wie lange jede Note klingt, in ms, solange „Duration“ nicht angehakt ist.</translation>
    </message>
    <message>
        <source>Const volume: 0-255 for every note while Volume is unticked; above 127 sounds as 127.</source>
        <translation>Feste Lautstärke: 0-255 für jede Note, solange „Volume“ nicht angehakt ist; über 127 klingt wie 127.</translation>
    </message>
    <message>
        <source>The first position that plays.</source>
        <translation>Die erste Position, die spielt.</translation>
    </message>
    <message>
        <source>The last position that plays (at most the data size).</source>
        <translation>Die letzte Position, die spielt (höchstens die Datengröße).</translation>
    </message>
    <message>
        <source>Where the durations are read: 1 reads each position&apos;s own symbol, 3 the symbol two further on.</source>
        <translation>Wo die Dauern gelesen werden: 1 liest das Symbol der Position selbst, 3 das zwei Stellen weiter.</translation>
    </message>
    <message>
        <source>Where the instruments are read: 1 reads each position&apos;s own symbol, 3 the symbol two further on.</source>
        <translation>Wo die Instrumente gelesen werden: 1 liest das Symbol der Position selbst, 3 das zwei Stellen weiter.</translation>
    </message>
    <message>
        <source>Where the volumes are read: 1 reads each position&apos;s own symbol, 3 the symbol two further on.</source>
        <translation>Wo die Lautstärken gelesen werden: 1 liest das Symbol der Position selbst, 3 das zwei Stellen weiter.</translation>
    </message>
    <message>
        <source>The test note&apos;s MIDI number, 21-108 (A0 to C8).</source>
        <translation>Die MIDI-Nummer der Testnote, 21-108 (A0 bis C8).</translation>
    </message>
    <message>
        <source>The test note&apos;s volume, 0-255.</source>
        <translation>Die Lautstärke der Testnote, 0-255.</translation>
    </message>
    <message>
        <source>The test note&apos;s instrument, a General MIDI program 0-127.</source>
        <translation>Das Instrument der Testnote, ein General-MIDI-Programm 0-127.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>Data error</source>
        <translation>Datenfehler</translation>
    </message>
    <message>
        <source>Sonorix</source>
        <translation>Sonorix</translation>
    </message>
    <message>
        <source>Numbers (*.csv *.tsv *.txt)|*.csv;*.tsv;*.txt|All files (*)|*</source>
        <translation>Zahlen (*.csv *.tsv *.txt)|*.csv;*.tsv;*.txt|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>Data files (*.dat)|*.dat|Text files (*.txt)|*.txt|All files (*)|*</source>
        <translation>Datendateien (*.dat)|*.dat|Textdateien (*.txt)|*.txt|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>Settings files (*.314)|*.314</source>
        <translation>Einstellungsdateien (*.314)|*.314</translation>
    </message>
    <message>
        <source>Saved </source>
        <translation>Gespeichert: </translation>
    </message>
    <message>
        <source>Cannot open %1 %2</source>
        <translation>%1 %2 lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>settings file</source>
        <translation>Einstellungsdatei</translation>
    </message>
    <message>
        <source>Data files (*.dat)|*.dat</source>
        <translation>Datendateien (*.dat)|*.dat</translation>
    </message>
    <message>
        <source>Generated </source>
        <translation>Erzeugt: </translation>
    </message>
    <message>
        <source>Drums: no drum at this note</source>
        <translation>Schlagzeug: kein Instrument auf dieser Note</translation>
    </message>
    <message>
        <source>Drums: %1</source>
        <translation>Schlagzeug: %1</translation>
    </message>
    <message>
        <source>Channel %1 plays drums: the note chooses the drum</source>
        <translation>Kanal %1 spielt Schlagzeug: die Note wählt das Instrument</translation>
    </message>
    <message>
        <source>Voice %1</source>
        <translation>Stimme %1</translation>
    </message>
    <message>
        <source>No note for this symbol: silent</source>
        <translation>Keine Note für dieses Symbol: stumm</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>WIEDERGABE</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>PAUSE</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
    </message>
    <message>
        <source>Load numbers from %1</source>
        <translation>Zahlen laden aus %1</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>Linear (equal widths)</source>
        <translation>Linear (gleiche Breiten)</translation>
    </message>
    <message>
        <source>Logarithmic (equal ratios)</source>
        <translation>Logarithmisch (gleiche Verhältnisse)</translation>
    </message>
    <message>
        <source>&amp;Range of my own:</source>
        <translation>&amp;Eigener Bereich:</translation>
    </message>
    <message>
        <source>Else the bands span the column&apos;s own minimum and maximum</source>
        <translation>Sonst reichen die Bänder vom Minimum bis zum Maximum der Spalte</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>&amp;Column:</source>
        <translation>&amp;Spalte:</translation>
    </message>
    <message>
        <source>&amp;Bands:</source>
        <translation>&amp;Bänder:</translation>
    </message>
    <message>
        <source>&amp;Scale:</source>
        <translation>S&amp;kala:</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>The %1 “%2” is not a number</source>
        <translation>Das %1 „%2“ ist keine Zahl</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>The file holds no columns</source>
        <translation>Die Datei enthält keine Spalten</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>Cannot load numbers from %1: out of memory</source>
        <translation>Zahlen aus %1 lassen sich nicht laden: nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Cannot load numbers from %1: %2</source>
        <translation>Zahlen aus %1 lassen sich nicht laden: %2</translation>
    </message>
    <message>
        <source>Load &amp;numbers…</source>
        <translation>&amp;Zahlen laden…</translation>
    </message>
    <message>
        <source>A column of numbers from a CSV file as data, one symbol a row</source>
        <translation>Eine Zahlenspalte aus einer CSV-Datei als Daten, ein Symbol je Zeile</translation>
    </message>
    <message>
        <source>SoundFonts (*.sf2 *.sf3)|*.sf2;*.sf3|All files (*)|*</source>
        <translation>SoundFonts (*.sf2 *.sf3)|*.sf2;*.sf3|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>The sound output is connected again</source>
        <translation>Die Tonausgabe ist wieder verbunden</translation>
    </message>
    <message>
        <source>No sound: the sound server does not answer</source>
        <translation>Kein Ton: der Soundserver antwortet nicht</translation>
    </message>
    <message>
        <source>Piano roll</source>
        <translation>Pianorolle</translation>
    </message>
    <message>
        <source>Voice %1
</source>
        <translation>Stimme %1
</translation>
    </message>
    <message>
        <source>Position %1
Symbol %2</source>
        <translation>Position %1
Symbol %2</translation>
    </message>
    <message>
        <source>Every voice moves to position %1</source>
        <translation>Alle Stimmen springen zu Position %1</translation>
    </message>
    <message>
        <source>Range moved to %1–%2</source>
        <translation>Bereich verschoben auf %1–%2</translation>
    </message>
    <message>
        <source>Go to position:</source>
        <translation>Gehe zu Position:</translation>
    </message>
    <message>
        <source>No position %1: the data has positions 1 to %2</source>
        <translation>Keine Position %1: die Daten haben die Positionen 1 bis %2</translation>
    </message>
    <message>
        <source>Find symbols:</source>
        <translation>Symbole suchen:</translation>
    </message>
    <message>
        <source>Symbols must be characters a data file can hold</source>
        <translation>Symbole müssen Zeichen sein, die eine Datendatei enthalten kann</translation>
    </message>
    <message>
        <source>No symbol to fill the note table with</source>
        <translation>Kein Symbol, mit dem sich die Notentabelle füllen ließe</translation>
    </message>
    <message>
        <source>symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Note table: General MIDI drums, %1 · channel %2</source>
        <translation>Notentabelle: General-MIDI-Schlagzeug, %1 · Kanal %2</translation>
    </message>
    <message>
        <source>Note table: %1 %2, %3 from %4</source>
        <translation>Notentabelle: %1 %2, %3 ab %4</translation>
    </message>
    <message>
        <source>Fill from scale</source>
        <translation>Aus Tonleiter füllen</translation>
    </message>
    <message>
        <source>General MIDI drums</source>
        <translation>General-MIDI-Schlagzeug</translation>
    </message>
    <message>
        <source>Symbols to drum sounds (bass drum, snare, hi-hats, toms, cymbals, clap, ...); the voice goes to channel 10</source>
        <translation>Symbole auf Schlagzeugklänge (Bassdrum, Snare, Hi-Hats, Toms, Becken, Klatschen, ...); die Stimme wechselt auf Kanal 10</translation>
    </message>
    <message>
        <source>The first symbol&apos;s note, or the next one up in the scale (C4 is MIDI note 72 in the tables)</source>
        <translation>Die Note des ersten Symbols oder die nächsthöhere der Tonleiter (C4 ist in den Tabellen MIDI-Note 72)</translation>
    </message>
    <message>
        <source>The symbols to map, lowest note first, e.g. 0123456789 or ACGT</source>
        <translation>Die abzubildenden Symbole, tiefste Note zuerst, z. B. 0123456789 oder ACGT</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Tonart:</translation>
    </message>
    <message>
        <source>&amp;Lowest note:</source>
        <translation>&amp;Tiefste Note:</translation>
    </message>
    <message>
        <source>S&amp;ymbols:</source>
        <translation>S&amp;ymbole:</translation>
    </message>
    <message>
        <source>Info page</source>
        <translation>Infoseite</translation>
    </message>
    <message>
        <source>Quick guide</source>
        <translation>Kurzanleitung</translation>
    </message>
    <message>
        <source>No data loaded: File → Load predefined PI data (Ctrl+Q)</source>
        <translation>Keine Daten geladen: Datei → Vordefinierte PI-Daten laden (Strg+Q)</translation>
    </message>
    <message>
        <source>The range %1–%2 holds no position</source>
        <translation>Der Bereich %1–%2 enthält keine Position</translation>
    </message>
    <message>
        <source>No data loaded</source>
        <translation>Keine Daten geladen</translation>
    </message>
    <message>
        <source>Close application?</source>
        <translation>Programm beenden?</translation>
    </message>
    <message>
        <source>Fill from &amp;scale…</source>
        <translation>Aus &amp;Tonleiter füllen…</translation>
    </message>
    <message>
        <source>Write the note table from a key and scale</source>
        <translation>Die Notentabelle aus Tonart und Tonleiter schreiben</translation>
    </message>
    <message>
        <source>Scale…</source>
        <translation>Tonleiter…</translation>
    </message>
    <message>
        <source>Write the note table from a key and scale; Ctrl+Z in the table undoes it</source>
        <translation>Die Notentabelle aus Tonart und Tonleiter schreiben; Strg+Z in der Tabelle macht es rückgängig</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <source>Symbols 0–9, then a–z, then A–Z</source>
        <translation>Symbole 0–9, dann a–z, dann A–Z</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Einstellungen laden</translation>
    </message>
    <message>
        <source>Preset: %1</source>
        <translation>Vorlage: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Change of the setup</source>
        <translation>Änderung der Einstellungen</translation>
    </message>
    <message>
        <source>Change of %1</source>
        <translation>Änderung an %1</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Load numbers</source>
        <translation>Zahlen laden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Farbschema</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Hell</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no note name: try C4</source>
        <translation>„%1“ ist kein Notenname: versuchen Sie C4</translation>
    </message>
    <message>
        <source>Note names: as stored files</source>
        <translation>Notennamen: wie gespeicherte Dateien</translation>
    </message>
    <message>
        <source>Note names: scientific, C4 = MIDI 60</source>
        <translation>Notennamen: wissenschaftlich, C4 = MIDI 60</translation>
    </message>
    <message>
        <source>Note names</source>
        <translation>Notennamen</translation>
    </message>
    <message>
        <source>C4 here is MIDI 60, middle C</source>
        <translation>C4 ist hier MIDI 60, das mittlere C</translation>
    </message>
    <message>
        <source>C4 here is MIDI 72; middle C is C3</source>
        <translation>C4 ist hier MIDI 72; das mittlere C ist C3</translation>
    </message>
    <message>
        <source>row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>empty cell</source>
        <translation>leere Zelle</translation>
    </message>
    <message>
        <source>empty cells</source>
        <translation>leere Zellen</translation>
    </message>
    <message>
        <source>cell not a number</source>
        <translation>Zelle ohne Zahl</translation>
    </message>
    <message>
        <source>cells not a number</source>
        <translation>Zellen ohne Zahl</translation>
    </message>
    <message>
        <source>The sound output was lost: the run goes on silently; Play connects again once the sound server is back</source>
        <translation>Die Tonausgabe ist verloren: der Lauf geht stumm weiter; Wiedergabe verbindet sich wieder, sobald der Soundserver zurück ist</translation>
    </message>
    <message>
        <source>Sonorix (3.1415926535...) via MIDI v1.0.0<byte value="xd"/>
Copyright (c) 2026 the Sonorix developers<byte value="xd"/>
Listen to the digits of pi.</source>
        <translation>Sonorix (3.1415926535...) über MIDI v1.0.0<byte value="xd"/>
Copyright (c) 2026 die Sonorix-Entwickler<byte value="xd"/>
Hören Sie die Ziffern von Pi.</translation>
    </message>
    <message>
        <source>Data: %1 symbol</source>
        <translation>Daten: %1 Symbol</translation>
    </message>
    <message>
        <source>Data: %1 symbols</source>
        <translation>Daten: %1 Symbole</translation>
    </message>
    <message>
        <source>%1 distinct</source>
        <translation>%1 verschiedene</translation>
    </message>
    <message>
        <source>%1 has a note</source>
        <translation>%1 hat eine Note</translation>
    </message>
    <message>
        <source>%1 have a note</source>
        <translation>%1 haben eine Note</translation>
    </message>
    <message>
        <source>%1 may not fit on its disk: %2.

Render it anyway?</source>
        <translation>%1 passt womöglich nicht auf sein Laufwerk: %2.

Trotzdem rendern?</translation>
    </message>
    <message>
        <source>Rendering %1…</source>
        <translation>%1 wird gerendert…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Export video</source>
        <translation>Video exportieren</translation>
    </message>
    <message>
        <source>Export audio</source>
        <translation>Audio exportieren</translation>
    </message>
    <message>
        <source>Rendering %1…
%2 % done, about %3 left</source>
        <translation>%1 wird gerendert…
%2 % erledigt, noch etwa %3</translation>
    </message>
    <message>
        <source>%1 audio</source>
        <translation>%1-Audio</translation>
    </message>
    <message>
        <source>MP4 video</source>
        <translation>MP4-Video</translation>
    </message>
    <message>
        <source>WebM video</source>
        <translation>WebM-Video</translation>
    </message>
    <message>
        <source>Export clip</source>
        <translation>Ausschnitt exportieren</translation>
    </message>
    <message>
        <source>The first position: the roll&apos;s current one, found by Find or clicked</source>
        <translation>Die erste Position: die aktuelle der Rolle, mit Suchen gefunden oder angeklickt</translation>
    </message>
    <message>
        <source>&amp;Seconds:</source>
        <translation>&amp;Sekunden:</translation>
    </message>
    <message>
        <source>Up to &amp;position:</source>
        <translation>Bis &amp;Position:</translation>
    </message>
    <message>
        <source>As long as Play takes; the clip runs past &quot;Note to&quot; when it needs to</source>
        <translation>So lang, wie die Wiedergabe dauert; der Ausschnitt läuft wenn nötig über „Note bis“ hinaus</translation>
    </message>
    <message>
        <source>&amp;Normalise loudness (−16 LUFS, peaks at most −1 dBTP)</source>
        <translation>Lautheit &amp;normalisieren (−16 LUFS, Spitzen höchstens −1 dBTP)</translation>
    </message>
    <message>
        <source>As loud as music players and sites expect, never clipped</source>
        <translation>So laut, wie Musikplayer und Websites es erwarten, nie übersteuert</translation>
    </message>
    <message>
        <source>720 × 1280 (portrait)</source>
        <translation>720 × 1280 (Hochformat)</translation>
    </message>
    <message>
        <source>1080 × 1920 (portrait)</source>
        <translation>1080 × 1920 (Hochformat)</translation>
    </message>
    <message>
        <source>720 × 720 (square)</source>
        <translation>720 × 720 (quadratisch)</translation>
    </message>
    <message>
        <source>1080 × 1080 (square)</source>
        <translation>1080 × 1080 (quadratisch)</translation>
    </message>
    <message>
        <source>The data and settings files&apos; names</source>
        <translation>Die Namen der Daten- und Einstellungsdatei</translation>
    </message>
    <message>
        <source>The video&apos;s header</source>
        <translation>Die Überschrift des Videos</translation>
    </message>
    <message>
        <source>30 frames a second</source>
        <translation>30 Bilder je Sekunde</translation>
    </message>
    <message>
        <source>60 frames a second</source>
        <translation>60 Bilder je Sekunde</translation>
    </message>
    <message>
        <source>&amp;From position:</source>
        <translation>&amp;Ab Position:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>F&amp;ormat:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>&amp;Video size:</source>
        <translation>&amp;Videogröße:</translation>
    </message>
    <message>
        <source>Frame &amp;rate:</source>
        <translation>Bild&amp;rate:</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titel:</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportieren…</translation>
    </message>
    <message>
        <source>Nothing to export from there</source>
        <translation>Ab dort gibt es nichts zu exportieren</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)|*.mid</source>
        <translation>MIDI-Dateien (*.mid)|*.mid</translation>
    </message>
    <message>
        <source>ERROR?</source>
        <translation>FEHLER?</translation>
    </message>
    <message>
        <source>Exported %1 %2 to %3</source>
        <translation>%1 %2 nach %3 exportiert</translation>
    </message>
    <message>
        <source>note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>notes</source>
        <translation>Noten</translation>
    </message>
    <message>
        <source>The range %1–%2 holds no position of the data: nothing to export.</source>
        <translation>Der Bereich %1–%2 enthält keine Position der Daten: nichts zu exportieren.</translation>
    </message>
    <message>
        <source>%1 files (*.%2)|*.%2</source>
        <translation>%1-Dateien (*.%2)|*.%2</translation>
    </message>
    <message>
        <source>A video is being exported: wait for it or cancel it.</source>
        <translation>Ein Video wird gerade exportiert: warten Sie darauf oder brechen Sie es ab.</translation>
    </message>
    <message>
        <source>Audio is being exported: wait for it or cancel it.</source>
        <translation>Audio wird gerade exportiert: warten Sie darauf oder brechen Sie es ab.</translation>
    </message>
    <message>
        <source>No position from %1 on has a note: the clip would be empty.</source>
        <translation>Keine Position ab %1 hat eine Note: der Ausschnitt wäre leer.</translation>
    </message>
    <message>
        <source>Video export cancelled</source>
        <translation>Videoexport abgebrochen</translation>
    </message>
    <message>
        <source>Audio export cancelled</source>
        <translation>Audioexport abgebrochen</translation>
    </message>
    <message>
        <source>Audio exported: silent</source>
        <translation>Audio exportiert: stumm</translation>
    </message>
    <message>
        <source>Warning: no position of %1–%2 has a note; %3 is silent</source>
        <translation>Warnung: keine Position von %1–%2 hat eine Note; %3 ist stumm</translation>
    </message>
    <message>
        <source>Video exported</source>
        <translation>Video exportiert</translation>
    </message>
    <message>
        <source>Audio exported</source>
        <translation>Audio exportiert</translation>
    </message>
    <message>
        <source>Const duration: the note value of every note (1/4, 1/8, 3/8), while Duration is unticked.</source>
        <translation>Feste Dauer: der Notenwert jeder Note (1/4, 1/8, 3/8), solange Dauer nicht angehakt ist.</translation>
    </message>
    <message>
        <source>Quarter notes a minute, 20 to 400: note values are timed by it, and the roll counts bars.</source>
        <translation>Viertelnoten je Minute, 20 bis 400: Notenwerte richten sich danach, und die Rolle zählt Takte.</translation>
    </message>
    <message>
        <source>The time signature with a tempo: 4/4, 3/4, 6/8; empty counts 4/4.</source>
        <translation>Die Taktart zu einem Tempo: 4/4, 3/4, 6/8; leer zählt 4/4.</translation>
    </message>
    <message>
        <source>Files made by Sonorix (*.mid *.flac *.wav *.ogg *.opus *.mp3 *.mp4 *.webm)|*.mid;*.flac;*.wav;*.ogg;*.opus;*.mp3;*.mp4;*.webm|All files (*)|*</source>
        <translation>Von Sonorix erstellte Dateien (*.mid *.flac *.wav *.ogg *.opus *.mp3 *.mp4 *.webm)|*.mid;*.flac;*.wav;*.ogg;*.opus;*.mp3;*.mp4;*.webm|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>Data of %1 (%1)|%1|All files (*)|*</source>
        <translation>Daten von %1 (%1)|%1|Alle Dateien (*)|*</translation>
    </message>
    <message>
        <source>data file %1 is not the one the recipe was made with</source>
        <translation>die Datendatei %1 ist nicht die, mit der das Rezept erstellt wurde</translation>
    </message>
    <message>
        <source>its size or SHA-256 differs from the recipe&apos;s %1</source>
        <translation>ihre Größe oder SHA-256 weicht von der des Rezepts ab (%1)</translation>
    </message>
    <message>
        <source>Open recipe</source>
        <translation>Rezept öffnen</translation>
    </message>
    <message>
        <source>Opened the recipe of </source>
        <translation>Rezept geöffnet: </translation>
    </message>
    <message>
        <source>%1 (no numbers)</source>
        <translation>%1 (keine Zahlen)</translation>
    </message>
    <message>
        <source>Also as voices</source>
        <translation>Auch als Stimmen</translation>
    </message>
    <message>
        <source>Each column ticked plays as a voice of its own, with the same tables, on the next free channel</source>
        <translation>Jede angehakte Spalte spielt als eigene Stimme, mit denselben Tabellen, auf dem nächsten freien Kanal</translation>
    </message>
    <message>
        <source>&amp;Also as voices:</source>
        <translation>&amp;Auch als Stimmen:</translation>
    </message>
    <message>
        <source>%1. The SoundFont before it stays in use.</source>
        <translation>%1. Der vorherige SoundFont bleibt in Gebrauch.</translation>
    </message>
    <message>
        <source>, number %1</source>
        <translation>, Zahl %1</translation>
    </message>
    <message>
        <source>Note %1</source>
        <translation>Note %1</translation>
    </message>
    <message>
        <source>Drum %1</source>
        <translation>Schlagzeug %1</translation>
    </message>
    <message>
        <source>Instrument %1
Duration %2 ms
Volume %3</source>
        <translation>Instrument %1
Dauer %2 ms
Lautstärke %3</translation>
    </message>
    <message>
        <source>No note</source>
        <translation>Keine Note</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not found</source>
        <translation>„%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at %2 (from the start again)</source>
        <translation>„%1“ bei %2 (wieder vom Anfang)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at %2</source>
        <translation>„%1“ bei %2</translation>
    </message>
    <message>
        <source>left out: %1</source>
        <translation>ausgelassen: %1</translation>
    </message>
    <message>
        <source>Voice %1: </source>
        <translation>Stimme %1: </translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 Zeilen</translation>
    </message>
    <message>
        <source>%1 symbols</source>
        <translation>%1 Symbole</translation>
    </message>
    <message>
        <source>the range starts at %1, past the end of the data (%2)</source>
        <translation>der Bereich beginnt bei %1, hinter dem Ende der Daten (%2)</translation>
    </message>
    <message>
        <source>the data (%1) end before the range %2–%3; it plays to %4</source>
        <translation>die Daten (%1) enden vor dem Bereich %2–%3; er spielt bis %4</translation>
    </message>
    <message>
        <source>%1 %2, all in the range</source>
        <translation>%1 %2, alle im Bereich</translation>
    </message>
    <message>
        <source>Length of the range (m:ss or seconds):</source>
        <translation>Länge des Bereichs (m:ss oder Sekunden):</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no length: type minutes and seconds (1:30) or seconds (90).</source>
        <translation>„%1“ ist keine Länge: geben Sie Minuten und Sekunden (1:30) oder Sekunden (90) ein.</translation>
    </message>
    <message>
        <source>No speed from 25 % to 400 % makes the range last %1.</source>
        <translation>Keine Geschwindigkeit von 25 % bis 400 % lässt den Bereich %1 dauern.</translation>
    </message>
    <message>
        <source>Speed %1 %: the range lasts %2</source>
        <translation>Geschwindigkeit %1 %: der Bereich dauert %2</translation>
    </message>
    <message>
        <source>Position %1 of %2</source>
        <translation>Position %1 von %2</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
    <message>
        <source>MusicXML files (*.musicxml)|*.musicxml|Compressed MusicXML files (*.mxl)|*.mxl|LilyPond files (*.ly)|*.ly|PDF files (*.pdf)|*.pdf</source>
        <translation>MusicXML-Dateien (*.musicxml)|*.musicxml|Komprimierte MusicXML-Dateien (*.mxl)|*.mxl|LilyPond-Dateien (*.ly)|*.ly|PDF-Dateien (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>A score is written as .musicxml, .mxl, .ly or .pdf.</source>
        <translation>Noten werden als .musicxml, .mxl, .ly oder .pdf geschrieben.</translation>
    </message>
    <message>
        <source>Making a PDF needs LilyPond: install the package lilypond.</source>
        <translation>Für ein PDF braucht es LilyPond: Installieren Sie das Paket lilypond.</translation>
    </message>
    <message>
        <source>The range holds up to %1 notes, more than a notation program opens well. Export the score anyway?</source>
        <translation>Der Bereich umfasst bis zu %1 Noten, mehr als ein Notenprogramm gut öffnet. Die Noten trotzdem exportieren?</translation>
    </message>
    <message>
        <source>Export score</source>
        <translation>Noten exportieren</translation>
    </message>
    <message>
        <source>Score export cancelled</source>
        <translation>Notenexport abgebrochen</translation>
    </message>
    <message>
        <source>Score exported</source>
        <translation>Noten exportiert</translation>
    </message>
    <message>
        <source>Score exported: %1</source>
        <translation>Noten exportiert: %1</translation>
    </message>
    <message>
        <source>%1 notes written to %2</source>
        <translation>%1 Noten in %2 geschrieben</translation>
    </message>
    <message>
        <source>The range holds no position of the data.</source>
        <translation>Der Bereich enthält keine Position der Daten.</translation>
    </message>
    <message>
        <source>Positions %1 to %2: %3 symbols</source>
        <translation>Positionen %1 bis %2: %3 Symbole</translation>
    </message>
    <message>
        <source>χ² over the ten digits: %1, %2 degrees of freedom, p = %3</source>
        <translation>χ² über die zehn Ziffern: %1, %2 Freiheitsgrade, p = %3</translation>
    </message>
    <message>
        <source>χ² over the range&apos;s symbols: %1, %2 degrees of freedom, p = %3</source>
        <translation>χ² über die Symbole des Bereichs: %1, %2 Freiheitsgrade, p = %3</translation>
    </message>
    <message>
        <source>Longest run: %1 × %2 at position %3</source>
        <translation>Längste Folge: %1 × %2 an Position %3</translation>
    </message>
    <message>
        <source>Most repeated pairs:</source>
        <translation>Häufigste Paare:</translation>
    </message>
    <message>
        <source>Most repeated triples:</source>
        <translation>Häufigste Dreiergruppen:</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>&amp;Describe</source>
        <translation>&amp;Beschreiben</translation>
    </message>
    <message>
        <source>A short paragraph of the range, for a screen reader or a caption</source>
        <translation>Ein kurzer Absatz über den Bereich, für einen Bildschirmleser oder eine Bildunterschrift</translation>
    </message>
    <message>
        <source>No symbol comes twice in a row in the range</source>
        <translation>Im Bereich kommt kein Symbol zweimal hintereinander</translation>
    </message>
    <message>
        <source>The three symbols from here do not come again in the range</source>
        <translation>Die drei Symbole ab hier kommen im Bereich nicht noch einmal vor</translation>
    </message>
    <message>
        <source>No numbers are loaded</source>
        <translation>Es sind keine Zahlen geladen</translation>
    </message>
    <message>
        <source>Voice 1 reads no numbers in its range</source>
        <translation>Stimme 1 liest in ihrem Bereich keine Zahlen</translation>
    </message>
    <message>
        <source>No row of the range holds a number</source>
        <translation>Keine Zeile des Bereichs enthält eine Zahl</translation>
    </message>
    <message>
        <source>No other row of the range holds the lowest number</source>
        <translation>Keine andere Zeile des Bereichs enthält die kleinste Zahl</translation>
    </message>
    <message>
        <source>No other row of the range holds the highest number</source>
        <translation>Keine andere Zeile des Bereichs enthält die größte Zahl</translation>
    </message>
    <message>
        <source>Left and Right step one position and sound it, Home and End go to the ends of the range, Space pauses the run or goes on with it. R jumps to the next longest run, T to where the three symbols from the position come again, N to the lowest and M to the highest number of the range.</source>
        <translation>Links und Rechts gehen eine Position weiter und spielen sie, Pos1 und Ende springen an die Enden des Bereichs, die Leertaste hält den Lauf an oder setzt ihn fort. R springt zur nächsten längsten Folge, T dorthin, wo die drei Symbole ab der Position wiederkommen, N zur kleinsten und M zur größten Zahl des Bereichs.</translation>
    </message>
    <message>
        <source>%1 of %2 right: %3; enough to tell them apart at 5 %</source>
        <translation>%1 von %2 richtig: %3; genug, um sie bei 5 % zu unterscheiden</translation>
    </message>
    <message>
        <source>%1 of %2 right: %3; not enough to tell them apart at 5 %</source>
        <translation>%1 von %2 richtig: %3; nicht genug, um sie bei 5 % zu unterscheiden</translation>
    </message>
    <message>
        <source>Listening test</source>
        <translation>Hörtest</translation>
    </message>
    <message>
        <source>Shuffled data</source>
        <translation>Gemischte Daten</translation>
    </message>
    <message>
        <source>Random with the data&apos;s frequencies</source>
        <translation>Zufällig mit den Häufigkeiten der Daten</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Control:</source>
        <translation>&amp;Kontrolle:</translation>
    </message>
    <message>
        <source>S&amp;eed:</source>
        <translation>S&amp;tartwert:</translation>
    </message>
    <message>
        <source>&amp;Trials:</source>
        <translation>&amp;Durchgänge:</translation>
    </message>
    <message>
        <source>Seco&amp;nds a clip:</source>
        <translation>Seku&amp;nden je Ausschnitt:</translation>
    </message>
    <message>
        <source>&amp;Start (Space)</source>
        <translation>&amp;Start (Leertaste)</translation>
    </message>
    <message>
        <source>Hear A again (1)</source>
        <translation>A noch einmal hören (1)</translation>
    </message>
    <message>
        <source>Hear B again (2)</source>
        <translation>B noch einmal hören (2)</translation>
    </message>
    <message>
        <source>Hear X again (3)</source>
        <translation>X noch einmal hören (3)</translation>
    </message>
    <message>
        <source>X is A (A)</source>
        <translation>X ist A (A)</translation>
    </message>
    <message>
        <source>X is B (B)</source>
        <translation>X ist B (B)</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Sa&amp;ve answers… (Ctrl+S)</source>
        <translation>Antworten s&amp;peichern… (Strg+S)</translation>
    </message>
    <message>
        <source>Choose the control, then Space starts: each trial plays A, B and X from one place; A and B are the data and the control in some order, X is one of them</source>
        <translation>Kontrolle wählen, dann startet die Leertaste: Jeder Durchgang spielt A, B und X von einer Stelle; A und B sind die Daten und die Kontrolle in beliebiger Reihenfolge, X ist eines von beiden</translation>
    </message>
    <message>
        <source>Trial %1 of %2</source>
        <translation>Durchgang %1 von %2</translation>
    </message>
    <message>
        <source>The seed must be a whole number from 0 to 18446744073709551615</source>
        <translation>Der Startwert muss eine ganze Zahl von 0 bis 18446744073709551615 sein</translation>
    </message>
    <message>
        <source>Every voice is muted: nothing to listen to</source>
        <translation>Alle Stimmen sind stumm: nichts zu hören</translation>
    </message>
    <message>
        <source>The range holds no position of the data</source>
        <translation>Der Bereich enthält keine Position der Daten</translation>
    </message>
    <message>
        <source>playing A</source>
        <translation>A spielt</translation>
    </message>
    <message>
        <source>playing B</source>
        <translation>B spielt</translation>
    </message>
    <message>
        <source>playing X</source>
        <translation>X spielt</translation>
    </message>
    <message>
        <source>is X A or B? Keys A and B answer; 1, 2 and 3 play A, B and X again</source>
        <translation>ist X A oder B? Die Tasten A und B antworten; 1, 2 und 3 spielen A, B und X noch einmal</translation>
    </message>
    <message>
        <source>listen to X first</source>
        <translation>erst X anhören</translation>
    </message>
    <message>
        <source>Answered: X is A.</source>
        <translation>Geantwortet: X ist A.</translation>
    </message>
    <message>
        <source>Answered: X is B.</source>
        <translation>Geantwortet: X ist B.</translation>
    </message>
    <message>
        <source>Trial %1: the data was %2, X was %3, answered %4: %5</source>
        <translation>Durchgang %1: die Daten waren %2, X war %3, geantwortet %4: %5</translation>
    </message>
    <message>
        <source>right</source>
        <translation>richtig</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>falsch</translation>
    </message>
    <message>
        <source>The key is below; Space starts a new test</source>
        <translation>Der Schlüssel steht unten; die Leertaste startet einen neuen Test</translation>
    </message>
    <message>
        <source>Tab-separated values (*.tsv)</source>
        <translation>Tabulatorgetrennte Werte (*.tsv)</translation>
    </message>
    <message>
        <source>Answers saved to %1</source>
        <translation>Antworten gespeichert in %1</translation>
    </message>
    <message>
        <source>&amp;Listening test…</source>
        <translation>&amp;Hörtest…</translation>
    </message>
    <message>
        <source>A blind ABX test: can you tell the data from a control?</source>
        <translation>Ein blinder ABX-Test: Lassen sich die Daten von einer Kontrolle unterscheiden?</translation>
    </message>
    <message>
        <source>3 plays X; then keys A and B answer</source>
        <translation>3 spielt X; danach antworten die Tasten A und B</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Sonorix</source>
        <translation>Sonorix</translation>
    </message>
    <message>
        <source>Main controls</source>
        <translation>Hauptregler</translation>
    </message>
    <message>
        <source>The voice shown: its tables, switches, constants and ranges</source>
        <translation>Die angezeigte Stimme: ihre Tabellen, Schalter, Festwerte und Bereiche</translation>
    </message>
    <message>
        <source>Voice shown</source>
        <translation>Angezeigte Stimme</translation>
    </message>
    <message>
        <source>Add voice</source>
        <translation>Stimme hinzufügen</translation>
    </message>
    <message>
        <source>Add a voice that reads the same data in its own way, up to 16, each on a channel of its own</source>
        <translation>Eine Stimme hinzufügen, die dieselben Daten auf ihre eigene Art liest, bis zu 16, jede auf einem eigenen Kanal</translation>
    </message>
    <message>
        <source>Remove voice</source>
        <translation>Stimme entfernen</translation>
    </message>
    <message>
        <source>Remove the voice shown</source>
        <translation>Die angezeigte Stimme entfernen</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>MIDI channel of the voice shown; 10 plays General MIDI drums</source>
        <translation>MIDI-Kanal der angezeigten Stimme; 10 spielt General-MIDI-Schlagzeug</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>Pan of the voice shown: 0 left, 64 centre, 127 right</source>
        <translation>Panorama der angezeigten Stimme: 0 links, 64 Mitte, 127 rechts</translation>
    </message>
    <message>
        <source>Delay ms</source>
        <translation>Verzögerung ms</translation>
    </message>
    <message>
        <source>How long the voice shown waits before its first position</source>
        <translation>Wie lange die angezeigte Stimme vor ihrer ersten Position wartet</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>The voice shown is not heard</source>
        <translation>Die angezeigte Stimme ist nicht zu hören</translation>
    </message>
    <message>
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message>
        <source>Only soloed voices are heard</source>
        <translation>Nur Solo-Stimmen sind zu hören</translation>
    </message>
    <message>
        <source>Mapping</source>
        <translation>Zuordnung</translation>
    </message>
    <message>
        <source>Note code</source>
        <translation>Notencode</translation>
    </message>
    <message>
        <source>Duration code</source>
        <translation>Dauercode</translation>
    </message>
    <message>
        <source>Instr. code</source>
        <translation>Instr.-Code</translation>
    </message>
    <message>
        <source>Volume code</source>
        <translation>Lautstärkecode</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>0=C4
1=D4
2=E4
3=F4
4=G4
5=A4
6=B4
7=C5
8=D5
9=E5</source>
        <translation>0=C4
1=D4
2=E4
3=F4
4=G4
5=A4
6=B4
7=C5
8=D5
9=E5</translation>
    </message>
    <message>
        <source>0=100
1=150
2=200
3=250
4=300
5=350
6=400
7=450
8=500
9=550</source>
        <translation>0=100
1=150
2=200
3=250
4=300
5=350
6=400
7=450
8=500
9=550</translation>
    </message>
    <message>
        <source>0=127
1=0
2=14
3=27
4=42
5=52
6=56
7=73
8=115
9=124</source>
        <translation>0=127
1=0
2=14
3=27
4=42
5=52
6=56
7=73
8=115
9=124</translation>
    </message>
    <message>
        <source>0=63
1=127
2=255
3=255
4=255
5=255
6=255
7=255
8=255
9=255</source>
        <translation>0=63
1=127
2=255
3=255
4=255
5=255
6=255
7=255
8=255
9=255</translation>
    </message>
    <message>
        <source>Const duration</source>
        <translation>Feste Dauer</translation>
    </message>
    <message>
        <source>Const volume</source>
        <translation>Feste Lautstärke</translation>
    </message>
    <message>
        <source>250</source>
        <translation>250</translation>
    </message>
    <message>
        <source>127</source>
        <translation>127</translation>
    </message>
    <message>
        <source>Const instrument</source>
        <translation>Festes Instrument</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>Ranges</source>
        <translation>Bereiche</translation>
    </message>
    <message>
        <source>Note from - to</source>
        <translation>Note von - bis</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Note to</source>
        <translation>Note bis</translation>
    </message>
    <message>
        <source>500</source>
        <translation>500</translation>
    </message>
    <message>
        <source>Duration from</source>
        <translation>Dauer ab</translation>
    </message>
    <message>
        <source>Instrum. from</source>
        <translation>Instrum. ab</translation>
    </message>
    <message>
        <source>Volume from</source>
        <translation>Lautstärke ab</translation>
    </message>
    <message>
        <source>Sonorix picture</source>
        <translation>Sonorix-Bild</translation>
    </message>
    <message>
        <source>Data info</source>
        <translation>Dateninfo</translation>
    </message>
    <message>
        <source>Data file:</source>
        <translation>Datendatei:</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Data size:</source>
        <translation>Datengröße:</translation>
    </message>
    <message>
        <source>Visualisation</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Test MIDI play</source>
        <translation>MIDI-Testwiedergabe</translation>
    </message>
    <message>
        <source>Note (21-108):</source>
        <translation>Note (21-108):</translation>
    </message>
    <message>
        <source>60</source>
        <translation>60</translation>
    </message>
    <message>
        <source>Base: 60 = C4</source>
        <translation>Basis: 60 = C4</translation>
    </message>
    <message>
        <source>Volume (0-255):</source>
        <translation>Lautstärke (0-255):</translation>
    </message>
    <message>
        <source>255</source>
        <translation>255</translation>
    </message>
    <message>
        <source>Instrument (0-127):</source>
        <translation>Instrument (0-127):</translation>
    </message>
    <message>
        <source>Test play</source>
        <translation>Probe spielen</translation>
    </message>
    <message>
        <source>Generate random data</source>
        <translation>Zufallsdaten erzeugen</translation>
    </message>
    <message>
        <source>Data count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>Min value:</source>
        <translation>Kleinster Wert:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Max value:</source>
        <translation>Größter Wert:</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Numeric (0-9)</source>
        <translation>Ziffern (0-9)</translation>
    </message>
    <message>
        <source>ASCII range</source>
        <translation>ASCII-Bereich</translation>
    </message>
    <message>
        <source>From user-def ASCII subset</source>
        <translation>Aus eigener ASCII-Auswahl</translation>
    </message>
    <message>
        <source>Generate and save</source>
        <translation>Erzeugen und speichern</translation>
    </message>
    <message>
        <source>User-def subset:</source>
        <translation>Eigene Auswahl:</translation>
    </message>
    <message>
        <source>.-</source>
        <translation>.-</translation>
    </message>
    <message>
        <source>Midi devices</source>
        <translation>MIDI-Geräte</translation>
    </message>
    <message>
        <source>Current MIDI device:</source>
        <translation>Aktuelles MIDI-Gerät:</translation>
    </message>
    <message>
        <source>SoundFont:</source>
        <translation>SoundFont:</translation>
    </message>
    <message>
        <source>The SoundFont of the built-in synthesizer and of audio exports; empty for the General MIDI one</source>
        <translation>Der SoundFont des eingebauten Synthesizers und der Audioexporte; leer für den General-MIDI-SoundFont</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Choose a SoundFont (.sf2, .sf3)</source>
        <translation>Einen SoundFont wählen (.sf2, .sf3)</translation>
    </message>
    <message>
        <source>Choose SoundFont</source>
        <translation>SoundFont wählen</translation>
    </message>
    <message>
        <source>Misc info</source>
        <translation>Weitere Infos</translation>
    </message>
    <message>
        <source>The idea</source>
        <translation>Die Idee</translation>
    </message>
    <message>
        <source>MIDI tech</source>
        <translation>MIDI-Technik</translation>
    </message>
    <message>
        <source>Useful links</source>
        <translation>Nützliche Links</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Load predefined PI data</source>
        <translation>Vordefinierte PI-Daten laden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Load any data</source>
        <translation>Beliebige Daten laden</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation>Alt+F4</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Export MIDI</source>
        <translation>MIDI exportieren</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Export audio…</source>
        <translation>Audio exportieren…</translation>
    </message>
    <message>
        <source>Export audio: the range as Play sounds it, as WAV, FLAC, Ogg Vorbis, Opus or MP3</source>
        <translation>Audio exportieren: der Bereich, wie die Wiedergabe ihn spielt, als WAV, FLAC, Ogg Vorbis, Opus oder MP3</translation>
    </message>
    <message>
        <source>Render the range as Play sounds it into an audio file, faster than real time</source>
        <translation>Den Bereich, wie die Wiedergabe ihn spielt, schneller als in Echtzeit in eine Audiodatei rendern</translation>
    </message>
    <message>
        <source>Ctrl+Alt+E</source>
        <translation>Ctrl+Alt+E</translation>
    </message>
    <message>
        <source>Export clip…</source>
        <translation>Ausschnitt exportieren…</translation>
    </message>
    <message>
        <source>Export clip: from the roll&apos;s current position for a number of seconds, loud enough to share</source>
        <translation>Ausschnitt exportieren: ab der aktuellen Position der Rolle für einige Sekunden, laut genug zum Teilen</translation>
    </message>
    <message>
        <source>Render a clip from the current position (found or clicked), faded out at its end and normalised in loudness</source>
        <translation>Einen Ausschnitt ab der aktuellen Position (gefunden oder angeklickt) rendern, am Ende ausgeblendet und in der Lautheit normalisiert</translation>
    </message>
    <message>
        <source>Ctrl+Alt+C</source>
        <translation>Ctrl+Alt+C</translation>
    </message>
    <message>
        <source>Export MIDI as heard…</source>
        <translation>MIDI wie gehört exportieren…</translation>
    </message>
    <message>
        <source>Export MIDI as heard: every note as long as Play sounds it</source>
        <translation>MIDI wie gehört exportieren: jede Note so lang, wie die Wiedergabe sie klingen lässt</translation>
    </message>
    <message>
        <source>Export the range as Play sounds it: every note its own duration, 1 tick = 1 ms</source>
        <translation>Den Bereich so exportieren, wie die Wiedergabe ihn spielt: jede Note mit eigener Dauer, 1 Tick = 1 ms</translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <translation>Ctrl+Shift+E</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Pause: hold the run at its position; again to go on</source>
        <translation>Pause: den Lauf an seiner Position anhalten; noch einmal, um fortzufahren</translation>
    </message>
    <message>
        <source>Ctrl+Space</source>
        <translation>Ctrl+Space</translation>
    </message>
    <message>
        <source>Go to position…</source>
        <translation>Gehe zu Position…</translation>
    </message>
    <message>
        <source>Go to a position of the data</source>
        <translation>Zu einer Position der Daten gehen</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>Find in data…</source>
        <translation>In Daten suchen…</translation>
    </message>
    <message>
        <source>Find a string of symbols in the data</source>
        <translation>Eine Symbolfolge in den Daten suchen</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <source>Find the next occurrence</source>
        <translation>Das nächste Vorkommen suchen</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Einstellungen laden</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Duplicate voice</source>
        <translation>Stimme duplizieren</translation>
    </message>
    <message>
        <source>Add a copy of the voice shown, its tables and source, on the next free channel</source>
        <translation>Eine Kopie der gezeigten Stimme mit ihren Tabellen und ihrer Quelle auf dem nächsten freien Kanal hinzufügen</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>What the voice shown reads: the data (empty), column:NAME of the numbers loaded, file:PATH, shuffle:SEED or random:SEED</source>
        <translation>Was die gezeigte Stimme liest: die Daten (leer), column:NAME der geladenen Zahlen, file:PFAD, shuffle:STARTWERT oder random:STARTWERT</translation>
    </message>
    <message>
        <source>Duration unit</source>
        <translation>Dauereinheit</translation>
    </message>
    <message>
        <source>Whether the voice&apos;s durations are ms or note values (1/4, 1/8, 3/8, 1/12)</source>
        <translation>Ob die Dauern der Stimme in ms oder als Notenwerte (1/4, 1/8, 3/8, 1/12) angegeben sind</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>note values</source>
        <translation>Notenwerte</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschw.</translation>
    </message>
    <message>
        <source>How fast every duration and delay is heard, in percent</source>
        <translation>Wie schnell jede Dauer und Verzögerung zu hören ist, in Prozent</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Tempo, meter</source>
        <translation>Tempo, Taktart</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Quarter notes a minute, 20 to 400; empty for none</source>
        <translation>Viertelnoten je Minute, 20 bis 400; leer für keins</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>Taktart</translation>
    </message>
    <message>
        <source>The time signature with a tempo, such as 4/4, 3/4 or 6/8; empty for 4/4</source>
        <translation>Die Taktart zu einem Tempo, etwa 4/4, 3/4 oder 6/8; leer für 4/4</translation>
    </message>
    <message>
        <source>Fit to length…</source>
        <translation>An Länge anpassen…</translation>
    </message>
    <message>
        <source>Set the speed so that the range lasts a length</source>
        <translation>Die Geschwindigkeit so setzen, dass der Bereich eine bestimmte Länge dauert</translation>
    </message>
    <message>
        <source>Open recipe...</source>
        <translation>Rezept öffnen...</translation>
    </message>
    <message>
        <source>Open the setup and data a file Sonorix made was made of</source>
        <translation>Die Einstellungen und Daten öffnen, aus denen eine von Sonorix erstellte Datei gemacht wurde</translation>
    </message>
    <message>
        <source>Export score…</source>
        <translation>Noten exportieren…</translation>
    </message>
    <message>
        <source>Export score: the range as sheet music, each symbol under its note, as MusicXML, LilyPond or PDF</source>
        <translation>Noten exportieren: der Bereich als Noten, jedes Symbol unter seiner Note, als MusicXML, LilyPond oder PDF</translation>
    </message>
    <message>
        <source>Write the range as sheet music: MusicXML (plain or compressed), LilyPond, or a PDF engraved by LilyPond</source>
        <translation>Den Bereich als Noten schreiben: MusicXML (einfach oder komprimiert), LilyPond oder ein von LilyPond gesetztes PDF</translation>
    </message>
</context>
</TS>

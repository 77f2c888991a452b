<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CommandLine</name>
    <message>
        <source>--lang needs de, fr, es or en</source>
        <translation>--lang attend de, fr, es ou en</translation>
    </message>
    <message>
        <source>--theme needs system, light or dark</source>
        <translation>--theme attend system, light ou dark</translation>
    </message>
    <message>
        <source>--data needs a file</source>
        <translation>--data attend un fichier</translation>
    </message>
    <message>
        <source>--data given twice</source>
        <translation>--data donné deux fois</translation>
    </message>
    <message>
        <source>--settings needs a file</source>
        <translation>--settings attend un fichier</translation>
    </message>
    <message>
        <source>--settings given twice</source>
        <translation>--settings donné deux fois</translation>
    </message>
    <message>
        <source>%1 needs a position</source>
        <translation>%1 attend une position</translation>
    </message>
    <message>
        <source>--export needs an output file</source>
        <translation>--export attend un fichier de sortie</translation>
    </message>
    <message>
        <source>--export given twice</source>
        <translation>--export donné deux fois</translation>
    </message>
    <message>
        <source>--format needs flac, wav, ogg, opus, mp3 or mid</source>
        <translation>--format attend flac, wav, ogg, opus, mp3 ou mid</translation>
    </message>
    <message>
        <source>--format given twice</source>
        <translation>--format donné deux fois</translation>
    </message>
    <message>
        <source>--seconds needs a length in seconds</source>
        <translation>--seconds attend une durée en secondes</translation>
    </message>
    <message>
        <source>--seconds given twice</source>
        <translation>--seconds donné deux fois</translation>
    </message>
    <message>
        <source>--loudness needs a target in LUFS (such as -16) or off</source>
        <translation>--loudness attend une cible en LUFS (par exemple -16) ou off</translation>
    </message>
    <message>
        <source>--loudness given twice</source>
        <translation>--loudness donné deux fois</translation>
    </message>
    <message>
        <source>--voice given twice</source>
        <translation>--voice donné deux fois</translation>
    </message>
    <message>
        <source>--timing needs fixed or heard</source>
        <translation>--timing attend fixed ou heard</translation>
    </message>
    <message>
        <source>--soundfont needs a file</source>
        <translation>--soundfont attend un fichier</translation>
    </message>
    <message>
        <source>--soundfont given twice</source>
        <translation>--soundfont donné deux fois</translation>
    </message>
    <message>
        <source>--numbers needs a file</source>
        <translation>--numbers attend un fichier</translation>
    </message>
    <message>
        <source>--numbers given twice</source>
        <translation>--numbers donné deux fois</translation>
    </message>
    <message>
        <source>--column needs a column&apos;s name or number</source>
        <translation>--column attend le nom ou le numéro d’une colonne</translation>
    </message>
    <message>
        <source>%1 needs a number</source>
        <translation>%1 attend un nombre</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>--export and --events cannot be combined</source>
        <translation>--export et --events ne peuvent pas être combinés</translation>
    </message>
    <message>
        <source>--export - writes to standard output and needs --format</source>
        <translation>--export - écrit sur la sortie standard et demande --format</translation>
    </message>
    <message>
        <source>--format goes with --export - (standard output)</source>
        <translation>--format va avec --export - (sortie standard)</translation>
    </message>
    <message>
        <source>--loudness goes with --export to an audio file or a video</source>
        <translation>--loudness va avec --export vers un fichier audio ou une vidéo</translation>
    </message>
    <message>
        <source>--seconds goes with --export or --events</source>
        <translation>--seconds va avec --export ou --events</translation>
    </message>
    <message>
        <source>--voice goes with --export or --events</source>
        <translation>--voice va avec --export ou --events</translation>
    </message>
    <message>
        <source>--timing goes with --export to a MIDI file</source>
        <translation>--timing va avec --export vers un fichier MIDI</translation>
    </message>
    <message>
        <source>--soundfont goes with --export to an audio file or a video</source>
        <translation>--soundfont va avec --export vers un fichier audio ou une vidéo</translation>
    </message>
    <message>
        <source>--video-size and --fps go with --export to a video</source>
        <translation>--video-size et --fps vont avec --export vers une vidéo</translation>
    </message>
    <message>
        <source>--force goes with --export to an audio file</source>
        <translation>--force va avec --export vers un fichier audio</translation>
    </message>
    <message>
        <source>two settings files given</source>
        <translation>deux fichiers de réglages donnés</translation>
    </message>
    <message>
        <source>two data files given</source>
        <translation>deux fichiers de données donnés</translation>
    </message>
    <message>
        <source>--pi and a data file cannot be combined</source>
        <translation>--pi et un fichier de données ne peuvent pas être combinés</translation>
    </message>
    <message>
        <source>--data - (standard input) goes with --export or --events</source>
        <translation>--data - (entrée standard) va avec --export ou --events</translation>
    </message>
    <message>
        <source>--numbers and another data file cannot be combined</source>
        <translation>--numbers et un autre fichier de données ne peuvent pas être combinés</translation>
    </message>
    <message>
        <source>--column, --bands, --log, --min and --max go with --numbers</source>
        <translation>--column, --bands, --log, --min et --max vont avec --numbers</translation>
    </message>
    <message>
        <source>--min must be below --max</source>
        <translation>--min doit être inférieur à --max</translation>
    </message>
    <message>
        <source>pi.dat not found in %1</source>
        <translation>pi.dat introuvable dans %1</translation>
    </message>
    <message>
        <source>cannot read data file %1</source>
        <translation>impossible de lire le fichier de données %1</translation>
    </message>
    <message>
        <source>cannot load data file %1</source>
        <translation>impossible de charger le fichier de données %1</translation>
    </message>
    <message>
        <source>cannot read numbers file %1</source>
        <translation>impossible de lire le fichier de nombres %1</translation>
    </message>
    <message>
        <source>cannot load numbers from %1</source>
        <translation>impossible de charger des nombres depuis %1</translation>
    </message>
    <message>
        <source>cannot read settings file %1</source>
        <translation>impossible de lire le fichier de réglages %1</translation>
    </message>
    <message>
        <source>cannot make a temporary folder</source>
        <translation>impossible de créer un dossier temporaire</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>impossible d’écrire sur la sortie standard</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>impossible d’écrire %1</translation>
    </message>
    <message>
        <source>cannot write the events</source>
        <translation>impossible d’écrire les événements</translation>
    </message>
    <message>
        <source>every voice of the setup is muted (or another is soloed); nothing written</source>
        <translation>toutes les voix des réglages sont muettes (ou une autre est en solo) ; rien n’est écrit</translation>
    </message>
    <message>
        <source>warning: no position of %1 has a note; the file is silent</source>
        <translation>avertissement : aucune position de %1 n’a de note ; le fichier est muet</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>--speed needs a speed in percent</source>
        <translation>--speed demande une vitesse en pour cent</translation>
    </message>
    <message>
        <source>--speed needs a percent from 25 to 400, not &quot;%1&quot;</source>
        <translation>--speed demande un pourcentage de 25 à 400, pas « %1 »</translation>
    </message>
    <message>
        <source>--speed given twice</source>
        <translation>--speed donné deux fois</translation>
    </message>
    <message>
        <source>--length needs a length (m:ss or seconds)</source>
        <translation>--length demande une durée (m:ss ou secondes)</translation>
    </message>
    <message>
        <source>--length needs a length such as 1:30 or 90 (seconds), not &quot;%1&quot;</source>
        <translation>--length demande une durée comme 1:30 ou 90 (secondes), pas « %1 »</translation>
    </message>
    <message>
        <source>--length given twice</source>
        <translation>--length donné deux fois</translation>
    </message>
    <message>
        <source>--tempo needs quarter notes a minute</source>
        <translation>--tempo demande des noires par minute</translation>
    </message>
    <message>
        <source>--tempo needs quarter notes a minute from 20 to 400, not &quot;%1&quot;</source>
        <translation>--tempo demande des noires par minute de 20 à 400, pas « %1 »</translation>
    </message>
    <message>
        <source>--meter needs a meter such as 3/4</source>
        <translation>--meter demande une mesure comme 3/4</translation>
    </message>
    <message>
        <source>--meter needs a meter such as 4/4, 3/4 or 6/8, not &quot;%1&quot;</source>
        <translation>--meter demande une mesure comme 4/4, 3/4 ou 6/8, pas « %1 »</translation>
    </message>
    <message>
        <source>--recipe needs a file</source>
        <translation>--recipe demande un fichier</translation>
    </message>
    <message>
        <source>--recipe given twice</source>
        <translation>--recipe donné deux fois</translation>
    </message>
    <message>
        <source>%1 needs a whole number, not &quot;%2&quot;</source>
        <translation>%1 demande un nombre entier, pas « %2 »</translation>
    </message>
    <message>
        <source>--export writes MIDI (.mid), audio files (.wav, .flac, .ogg, .opus, .mp3) or videos (.mp4, .webm): the name must end in one of these</source>
        <translation>--export écrit du MIDI (.mid), des fichiers audio (.wav, .flac, .ogg, .opus, .mp3) ou des vidéos (.mp4, .webm) : le nom doit finir par l’une de ces extensions</translation>
    </message>
    <message>
        <source>--video-size needs a width and height such as 1920x1080, even, from 16 to 4096</source>
        <translation>--video-size demande une largeur et une hauteur comme 1920x1080, paires, de 16 à 4096</translation>
    </message>
    <message>
        <source>--video-size needs a width and height such as 1920x1080, even, from 16 to 4096, not &quot;%1&quot;</source>
        <translation>--video-size demande une largeur et une hauteur comme 1920x1080, paires, de 16 à 4096, pas « %1 »</translation>
    </message>
    <message>
        <source>--fps needs a whole number of frames a second from 1 to 120</source>
        <translation>--fps demande un nombre entier d’images par seconde de 1 à 120</translation>
    </message>
    <message>
        <source>--fps needs a whole number of frames a second from 1 to 120, not &quot;%1&quot;</source>
        <translation>--fps demande un nombre entier d’images par seconde de 1 à 120, pas « %1 »</translation>
    </message>
    <message>
        <source>--format is flac, wav, ogg, opus, mp3 or mid, not &quot;%1&quot;</source>
        <translation>--format vaut flac, wav, ogg, opus, mp3 ou mid, pas « %1 »</translation>
    </message>
    <message>
        <source>--seconds needs a number of seconds above 0, up to a week, not &quot;%1&quot;</source>
        <translation>--seconds demande un nombre de secondes au-dessus de 0, jusqu’à une semaine, pas « %1 »</translation>
    </message>
    <message>
        <source>--loudness needs a target from -70 to -5 LUFS, or off, not &quot;%1&quot;</source>
        <translation>--loudness demande une cible de -70 à -5 LUFS, ou off, pas « %1 »</translation>
    </message>
    <message>
        <source>--voice needs a voice from 1 to %1</source>
        <translation>--voice demande une voix de 1 à %1</translation>
    </message>
    <message>
        <source>--voice needs a voice from 1 to %1, not &quot;%2&quot;</source>
        <translation>--voice demande une voix de 1 à %1, pas « %2 »</translation>
    </message>
    <message>
        <source>--timing is fixed or heard, not &quot;%1&quot;</source>
        <translation>--timing vaut fixed ou heard, pas « %1 »</translation>
    </message>
    <message>
        <source>--column given more than 16 times: a setup has at most 16 voices</source>
        <translation>--column donné plus de 16 fois : un réglage a au plus 16 voix</translation>
    </message>
    <message>
        <source>--title needs a text</source>
        <translation>--title demande un texte</translation>
    </message>
    <message>
        <source>--title given twice</source>
        <translation>--title donné deux fois</translation>
    </message>
    <message>
        <source>--label needs a column&apos;s name or number</source>
        <translation>--label demande le nom ou le numéro d’une colonne</translation>
    </message>
    <message>
        <source>--label given twice</source>
        <translation>--label donné deux fois</translation>
    </message>
    <message>
        <source>--bands needs a whole number from 2 to 62</source>
        <translation>--bands demande un nombre entier de 2 à 62</translation>
    </message>
    <message>
        <source>--bands needs a whole number from 2 to 62, not &quot;%1&quot;</source>
        <translation>--bands demande un nombre entier de 2 à 62, pas « %1 »</translation>
    </message>
    <message>
        <source>%1 needs a number, not &quot;%2&quot;</source>
        <translation>%1 demande un nombre, pas « %2 »</translation>
    </message>
    <message>
        <source>--connect needs a part of another program&apos;s port name</source>
        <translation>--connect demande une partie du nom de port d’un autre programme</translation>
    </message>
    <message>
        <source>--connect given twice</source>
        <translation>--connect donné deux fois</translation>
    </message>
    <message>
        <source>--port needs an output&apos;s number or name</source>
        <translation>--port demande le numéro ou le nom d’une sortie</translation>
    </message>
    <message>
        <source>--port given twice</source>
        <translation>--port donné deux fois</translation>
    </message>
    <message>
        <source>more than one file given: %1, %2</source>
        <translation>plus d’un fichier donné : %1, %2</translation>
    </message>
    <message>
        <source>--play cannot be combined with --export or --events</source>
        <translation>--play ne peut pas être combiné avec --export ou --events</translation>
    </message>
    <message>
        <source>--port goes with --play</source>
        <translation>--port va avec --play</translation>
    </message>
    <message>
        <source>--connect goes with --play --port jack or --port alsa</source>
        <translation>--connect va avec --play --port jack ou --port alsa</translation>
    </message>
    <message>
        <source>--speed, --length, --tempo and --meter go with --export or --events</source>
        <translation>--speed, --length, --tempo et --meter vont avec --export ou --events</translation>
    </message>
    <message>
        <source>--speed and --length cannot be combined: the length sets the speed</source>
        <translation>--speed et --length ne peuvent pas être combinés : la durée fixe la vitesse</translation>
    </message>
    <message>
        <source>two files with a recipe given</source>
        <translation>deux fichiers avec une recette donnés</translation>
    </message>
    <message>
        <source>a recipe brings its own settings and data: it cannot be combined with --pi, --data, --numbers or --settings</source>
        <translation>une recette apporte ses propres réglages et données : elle ne peut pas être combinée avec --pi, --data, --numbers ou --settings</translation>
    </message>
    <message>
        <source>--label goes with --numbers</source>
        <translation>--label va avec --numbers</translation>
    </message>
    <message>
        <source>, %1 left</source>
        <translation>, encore %1</translation>
    </message>
    <message>
        <source>the work was cancelled; nothing written</source>
        <translation>le travail a été annulé ; rien d’écrit</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>entrée standard</translation>
    </message>
    <message>
        <source>cannot load the data from %1</source>
        <translation>impossible de charger les données depuis %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>impossible de lire %1</translation>
    </message>
    <message>
        <source>data file %1</source>
        <translation>fichier de données %1</translation>
    </message>
    <message>
        <source>a setup has at most %1 voices</source>
        <translation>un réglage a au plus %1 voix</translation>
    </message>
    <message>
        <source>the setup has one voice</source>
        <translation>le réglage a une voix</translation>
    </message>
    <message>
        <source>the setup has %1 voices</source>
        <translation>le réglage a %1 voix</translation>
    </message>
    <message>
        <source>no speed from 25 % to 400 % makes the range last %1; nothing written</source>
        <translation>aucune vitesse de 25 % à 400 % ne fait durer la plage %1 ; rien d’écrit</translation>
    </message>
    <message>
        <source>%1 line %2: %3</source>
        <translation>%1 ligne %2 : %3</translation>
    </message>
    <message>
        <source>warning: %1; the voice is silent</source>
        <translation>avertissement : %1 ; la voix est muette</translation>
    </message>
    <message>
        <source>voice %1: </source>
        <translation>voix %1 : </translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 lignes</translation>
    </message>
    <message>
        <source>%1 symbols</source>
        <translation>%1 symboles</translation>
    </message>
    <message>
        <source>warning: %1the range starts at %2, past the end of the data (%3)</source>
        <translation>avertissement : %1la plage commence à %2, après la fin des données (%3)</translation>
    </message>
    <message>
        <source>warning: %1the data (%2) end before the range %3; it plays to %4</source>
        <translation>avertissement : %1les données (%2) finissent avant la plage %3 ; elle joue jusqu’à %4</translation>
    </message>
    <message>
        <source>exporting position %1 of %2</source>
        <translation>export de la position %1 sur %2</translation>
    </message>
    <message>
        <source>not enough space for %1</source>
        <translation>pas assez d’espace pour %1</translation>
    </message>
    <message>
        <source>%1 (--force renders it anyway)</source>
        <translation>%1 (--force le rend quand même)</translation>
    </message>
    <message>
        <source>rendering second %1 of %2</source>
        <translation>rendu de la seconde %1 sur %2</translation>
    </message>
    <message>
        <source>this build of sonorix makes no videos</source>
        <translation>cette version de sonorix ne fait pas de vidéos</translation>
    </message>
    <message>
        <source>the range %1 holds no position of the data (%2 symbols); nothing written</source>
        <translation>la plage %1 ne contient aucune position des données (%2 symboles) ; rien d’écrit</translation>
    </message>
    <message>
        <source>the clip from position %1 starts past the end of the data (%2 symbols); nothing written</source>
        <translation>l’extrait depuis la position %1 commence après la fin des données (%2 symboles) ; rien d’écrit</translation>
    </message>
    <message>
        <source>the clip of %1 from position %2 is empty: no position from there to the end of the data has a note; nothing written</source>
        <translation>l’extrait de %1 depuis la position %2 est vide : aucune position de là jusqu’à la fin des données n’a de note ; rien d’écrit</translation>
    </message>
    <message>
        <source>warning: the file carries no recipe: %1</source>
        <translation>avertissement : le fichier ne porte pas de recette : %1</translation>
    </message>
    <message>
        <source>stopped by %1; nothing written</source>
        <translation>arrêté par %1 ; rien d’écrit</translation>
    </message>
    <message>
        <source>stopped by %1</source>
        <translation>arrêté par %1</translation>
    </message>
    <message>
        <source>playing position %1 %2</source>
        <translation>lecture de la position %1 %2</translation>
    </message>
    <message>
        <source>Sonorix&apos;s own JACK port cannot work</source>
        <translation>le port JACK propre de Sonorix ne peut pas fonctionner</translation>
    </message>
    <message>
        <source>no JACK server runs</source>
        <translation>aucun serveur JACK ne tourne</translation>
    </message>
    <message>
        <source>Sonorix&apos;s own ALSA port cannot work</source>
        <translation>le port ALSA propre de Sonorix ne peut pas fonctionner</translation>
    </message>
    <message>
        <source>there is no ALSA sequencer</source>
        <translation>il n’y a pas de séquenceur ALSA</translation>
    </message>
    <message>
        <source>no MIDI output &quot;%1&quot;</source>
        <translation>pas de sortie MIDI « %1 »</translation>
    </message>
    <message>
        <source>there is none</source>
        <translation>il n’y en a aucune</translation>
    </message>
    <message>
        <source>there are %1</source>
        <translation>il y a %1</translation>
    </message>
    <message>
        <source>this build of sonorix reads no videos</source>
        <translation>cette version de sonorix ne lit pas de vidéos</translation>
    </message>
    <message>
        <source>cannot read the recipe of %1</source>
        <translation>impossible de lire la recette de %1</translation>
    </message>
    <message>
        <source>%1 holds no recipe</source>
        <translation>%1 ne contient pas de recette</translation>
    </message>
    <message>
        <source>Sonorix writes one into heard MIDI, audio and video files, not into Export MIDI&apos;s fixed timing</source>
        <translation>Sonorix en écrit une dans les fichiers MIDI fidèles à l’écoute, audio et vidéo, pas dans le minutage fixe d’Exporter en MIDI</translation>
    </message>
    <message>
        <source>--threads goes with --export to an audio file or a video</source>
        <translation>--threads va avec --export vers un fichier audio ou une vidéo</translation>
    </message>
    <message>
        <source>--title goes with --export to a video or a score</source>
        <translation>--title va avec --export vers une vidéo ou une partition</translation>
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
        <translation>Usage : sonorix [--pi | --data FICHIER] [--settings FICHIER.314] [--from N] [--to M] [FICHIER]
       sonorix --recipe EXTRAIT [--from N] [--to M] [--seconds S] ...
       sonorix --numbers FICHIER.csv [--column C] [--bands N] [--log] [--min X] [--max Y] ...
       sonorix ... --export SORTIE.mid [--timing fixed|heard] [--seconds S]
       sonorix ... --export SORTIE.wav|.flac|.ogg|.opus|.mp3 [--seconds S]
                   [--loudness LUFS|off] [--soundfont FICHIER] [--force] [--threads N]
       sonorix ... --export SORTIE.mp4|.webm [--video-size LxH] [--fps N] [--seconds S]
                   [--loudness LUFS|off] [--soundfont FICHIER]
       sonorix ... --export SORTIE.musicxml|.mxl|.ly|.pdf [--title T] [--seconds S]
                   [--force]
       sonorix ... --export - --format flac|wav|ogg|opus|mp3|mid
       sonorix ... --events [--seconds S]
       sonorix ... --play [--port N|NOM|jack|alsa [--connect PORT]] [--seconds S]
       sonorix ... --export ... | --events ... [--voice N]
       sonorix ... --export ... | --events ... [--speed P | --length L]
                   [--tempo BPM] [--meter N/D]
       sonorix ... [--lang de|fr|es|en] [--theme system|light|dark]
       sonorix --help | --version

Sans --export ni --events, la fenêtre s’ouvre avec les fichiers chargés.

  --pi               utiliser pi.dat, installé avec le programme (par défaut
                     pour --export et --events)
  --data FICHIER     utiliser n’importe quel fichier comme données, un
                     symbole par octet ; - lit l’entrée standard
  --settings FICHIER charger un fichier de réglages .314 (sinon les réglages
                     de démarrage)
  --from N, --to M   les positions à jouer, après lecture des réglages, pour
                     chaque voix ; avec --numbers toutes les lignes par
                     défaut
  --recipe EXTRAIT   ce qui a produit EXTRAIT (un .mid fidèle à l’écoute, un
                     audio ou une vidéo écrits par Sonorix) : ses réglages,
                     ses données (trouvées par leur nom et vérifiées par
                     leur SHA-256), sa plage et son extrait
  FICHIER            un fichier .314 comme --settings, un .mid, un audio ou
                     une vidéo comme --recipe, tout autre comme --data
  --numbers FICHIER  une colonne de nombres (CSV, TSV ou un nombre par ligne)
                     comme données : chaque ligne devient le symbole de la
                     tranche où tombe son nombre (0-9, a-z, A-Z), une cellule
                     vide ou un texte une espace
  --column C         la colonne par nom d’en-tête ou numéro (par défaut : la
                     première colonne de nombres, ou celle des réglages) ;
                     chaque --column de plus ajoute une voix qui lit sa
                     colonne, avec les tables de la voix 1 sur le canal
                     libre suivant
  --label L          la colonne qui étiquette chaque ligne, par nom ou
                     numéro (par défaut : la première colonne sans nombres)
  --bands N          combien de tranches, de 2 à 62 (10 par défaut)
  --log              des tranches de rapport égal plutôt que de largeur égale
  --min X, --max Y   la plage que divisent les tranches (par défaut : celle
                     de la colonne) ; les nombres hors plage vont aux
                     tranches extrêmes
  --export SORTIE.mid
                     écrire la plage dans un fichier MIDI, sans fenêtre
  --timing fixed     chaque note 127 ticks à 110 BPM, comme Exporter en MIDI
                     (par défaut)
  --timing heard     chaque note aussi longue que la lecture la fait sonner
                     (1 tick = 1 ms)
  --export SORTIE.wav
                     rendre la plage telle que la lecture la joue, 48 kHz
                     stéréo ; aussi .flac, .ogg (Vorbis), .opus et .mp3
  --export SORTIE.mp4
                     une vidéo du piano roll avec le son : MP4 (H.264, AAC)
                     ou .webm (VP9, Opus) ; sans besoin d’écran
  --video-size LxH   la taille d’image de la vidéo (1280x720 par défaut)
  --fps N            les images par seconde de la vidéo (30 par défaut)
  --export SORTIE.musicxml  la plage en partition, chaque symbole sous sa
                     note : MusicXML, MusicXML compressé (.mxl), LilyPond
                     (.ly) ou un PDF gravé par LilyPond (le paquet
                     lilypond) ; au-delà de 100 000 notes, --force
  --title TEXTE      l’en-tête d’une vidéo à la place des noms de fichiers,
                     ou le titre d’une partition (par défaut : le nom
                     des données)
  --export -         écrire sur la sortie standard, dans le --format donné ;
                     les messages vont sur la sortie d’erreur
  --format F         flac, wav, ogg, opus, mp3 ou mid, pour --export -
  --seconds S        un extrait : S secondes du temps de lecture depuis la
                     première position de la plage (--from, sinon « Note
                     from » des réglages), au-delà de « Note to » s’il le
                     faut, jusqu’à la fin des données ; l’audio s’estompe
                     sur ses 2 dernières secondes
  --loudness LUFS    normaliser le son de l’audio et de la vidéo à cette
                     sonie (EBU R128), crête vraie au plus -1 dBTP ;
                     --loudness off garde le niveau du rendu (par défaut :
                     -16 pour un extrait, off pour toute la plage)
  --soundfont FICHIER
                     la SoundFont (.sf2, .sf3) du rendu, ou du synthétiseur
                     de la fenêtre ; sinon celle des réglages, sinon celle
                     de General MIDI
  --threads N        rendre un long son sur N fils (par défaut : un par
                     cœur) ; 1 le rend sur un seul
  --force            rendre même si le fichier risque de ne pas tenir dans
                     l’espace libre (sans cela, l’export s’arrête)
  --events           afficher une ligne séparée par des tabulations par
                     position ; avec --numbers une colonne de valeur donne
                     le nombre de chaque ligne et une colonne d’étiquettes
                     son étiquette ;
                     avec plusieurs voix une première colonne donne la voix
                     et les lignes suivent l’ordre où les notes sonnent
  --play             jouer la plage en direct sans fenêtre, sur le
                     synthétiseur intégré ; Ctrl+C l’arrête, toutes notes
                     coupées
  --port N|NOM       --play vers une autre sortie MIDI : son numéro ou une
                     partie de son nom ; jack ou alsa pour le port propre de
                     Sonorix, que d’autres programmes enregistrent
  --connect PORT     relier le port propre de Sonorix au port d’un autre
                     programme (une partie de son nom) avant la première
                     note
  --speed P          jouer à P pour cent, de 25 à 400 (100 par défaut, ou
                     celle des réglages) : chaque durée et chaque délai
  --length L         la vitesse à laquelle la plage, chaque voix, dure L
                     (m:ss ou secondes) de son début à sa dernière note
  --tempo BPM        noires par minute, de 20 à 400 : les valeurs de note
                     suivent ce tempo, et --timing heard écrit 480 ticks par
                     noire au tempo multiplié par la vitesse
  --meter N/D        la mesure de --timing heard (4/4, 3/4, 6/8)
  --voice N          seulement la voix N d’un réglage à plusieurs voix (muette
                     ou non), sur son canal et après son délai
  --lang L           la langue de la fenêtre et de ces messages, de, fr, es
                     ou en (par défaut : celle du système)
  --theme T          les couleurs de la fenêtre : system, light ou dark
  --quiet, -q        aucun avertissement (lignes de réglages qui ne jouent
                     rien, plage muette) ni résumé sur la sortie d’erreur

Code de sortie : 0 terminé, 1 échec (rien d’écrit ; une plage ou un extrait
vide est un échec), 2 une ligne de commande non valide, 128 + N arrêt par
le signal N (130 SIGINT, 143 SIGTERM, 129 SIGHUP ; rien d’écrit).
</translation>
    </message>
    <message>
        <source>notating position %1 of %2</source>
        <translation>notation de la position %1 sur %2</translation>
    </message>
    <message>
        <source>making second %1 of %2</source>
        <translation>création de la seconde %1 sur %2</translation>
    </message>
    <message>
        <source>listing position %1 of %2</source>
        <translation>liste de la position %1 sur %2</translation>
    </message>
    <message>
        <source>--control needs shuffle:SEED or random:SEED</source>
        <translation>--control demande shuffle:GRAINE ou random:GRAINE</translation>
    </message>
    <message>
        <source>the range holds no position of the data; nothing written</source>
        <translation>la plage ne contient aucune position des données ; rien d’écrit</translation>
    </message>
    <message>
        <source>--abx needs a folder</source>
        <translation>--abx demande un dossier</translation>
    </message>
    <message>
        <source>--abx given twice</source>
        <translation>--abx donné deux fois</translation>
    </message>
    <message>
        <source>--trials needs a whole number from 1 to %1</source>
        <translation>--trials demande un nombre entier de 1 à %1</translation>
    </message>
    <message>
        <source>--stats and --describe cannot be combined with each other, --export, --events or --play</source>
        <translation>--stats et --describe ne peuvent être combinés ni entre eux, ni avec --export, --events ou --play</translation>
    </message>
    <message>
        <source>--abx cannot be combined with --export, --events, --play, --stats or --describe</source>
        <translation>--abx ne peut pas être combiné avec --export, --events, --play, --stats ou --describe</translation>
    </message>
    <message>
        <source>--abx needs --control shuffle:SEED or random:SEED</source>
        <translation>--abx demande --control shuffle:GRAINE ou random:GRAINE</translation>
    </message>
    <message>
        <source>--trials and --control go with --abx</source>
        <translation>--trials et --control vont avec --abx</translation>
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
Le laboratoire d’écoute :
  --stats            afficher les statistiques de chaque voix sur sa plage,
                     une ligne séparée par des tabulations chacune : count
                     SYMBOLE N ; chi2 X df D p P over digits|symbols (contre
                     des effectifs égaux des dix chiffres, ou des symboles
                     propres de la plage) ; longest_run SYMBOLE LONGUEUR
                     POSITION (la première des séries égales) ; pair et
                     triple SYMBOLES N PREMIÈRE, les plus répétés ; avec
                     plusieurs voix, une première colonne donne la voix
  --describe         afficher un court paragraphe sur la plage, pour un
                     lecteur d’écran ou une légende
  --abx DOSSIER      écrire un test à l’aveugle : trial-K-A.flac,
                     trial-K-B.flac et trial-K-X.flac pour chaque essai, et
                     key.tsv (l’essai, la lettre qu’est X, la lettre qui est
                     les données)
  --control C        le témoin de --abx : shuffle:GRAINE (les symboles de
                     l’extrait dans un autre ordre) ou random:GRAINE (tirés
                     selon leurs fréquences) ; la même graine donne les
                     mêmes essais
  --trials N         combien d’essais, de 1 à 1000 (12 par défaut) ;
                     --seconds donne la durée de chaque extrait (8 par défaut)
</translation>
    </message>
    <message>
        <source>cannot write the statistics</source>
        <translation>impossible d’écrire les statistiques</translation>
    </message>
    <message>
        <source>wrote %1 trials and key.tsv to </source>
        <translation>%1 essais et key.tsv écrits dans </translation>
    </message>
    <message>
        <source>once</source>
        <translation>une fois</translation>
    </message>
    <message>
        <source>%1 times</source>
        <translation>%1 fois</translation>
    </message>
    <message>
        <source>no</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>one</source>
        <translation>une</translation>
    </message>
    <message>
        <source>two</source>
        <translation>deux</translation>
    </message>
    <message>
        <source>three</source>
        <translation>trois</translation>
    </message>
    <message>
        <source>four</source>
        <translation>quatre</translation>
    </message>
    <message>
        <source>five</source>
        <translation>cinq</translation>
    </message>
    <message>
        <source>six</source>
        <translation>six</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>sept</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>huit</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>neuf</translation>
    </message>
    <message>
        <source>ten</source>
        <translation>dix</translation>
    </message>
    <message>
        <source>eleven</source>
        <translation>onze</translation>
    </message>
    <message>
        <source>twelve</source>
        <translation>douze</translation>
    </message>
    <message>
        <source>Voice %1: </source>
        <translation>Voix %1 : </translation>
    </message>
    <message>
        <source>an empty range.</source>
        <translation>une plage vide.</translation>
    </message>
    <message>
        <source>positions %1 to %2 (%3 symbols)</source>
        <translation>positions %1 à %2 (%3 symboles)</translation>
    </message>
    <message>
        <source>, lasts %1</source>
        <translation>, dure %1</translation>
    </message>
    <message>
        <source>%1 distinct symbols: %2.</source>
        <translation>%1 symboles distincts : %2.</translation>
    </message>
    <message>
        <source> Most common %1 (%2), least common %3 (%4).</source>
        <translation> Le plus fréquent %1 (%2), le plus rare %3 (%4).</translation>
    </message>
    <message>
        <source> Longest run: %1 %2s at position %3.</source>
        <translation> Plus longue série : %1 fois le %2 à la position %3.</translation>
    </message>
    <message>
        <source> No symbol comes twice in a row.</source>
        <translation> Aucun symbole ne revient deux fois de suite.</translation>
    </message>
    <message>
        <source> No position has a note.</source>
        <translation> Aucune position n’a de note.</translation>
    </message>
    <message>
        <source> Every note is %1.</source>
        <translation> Chaque note est %1.</translation>
    </message>
    <message>
        <source> Notes from %1 to %2.</source>
        <translation> Notes de %1 à %2.</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source> Lowest %1, highest %2.</source>
        <translation> Minimum %1, maximum %2.</translation>
    </message>
    <message>
        <source>the window, videos and live play need %1, which cannot be opened</source>
        <translation>la fenêtre, les vidéos et le jeu en direct ont besoin de %1, qui ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>this build of sonorix plays nothing live</source>
        <translation>cette version de sonorix ne joue rien en direct</translation>
    </message>
</context>
<context>
    <name>Sonorix</name>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Erreur inattendue</translation>
    </message>
    <message>
        <source>Note table: one line per symbol, such as 5=A4; symbols without a line are silent.</source>
        <translation>Table des notes : une ligne par symbole, par exemple 5=A4 ; les symboles sans ligne restent muets.</translation>
    </message>
    <message>
        <source>Duration table: how long each symbol&apos;s note sounds, in ms (used when Duration is ticked).</source>
        <translation>Table des durées : combien de temps sonne la note de chaque symbole, en ms (si Durée est cochée).</translation>
    </message>
    <message>
        <source>Instrument table: the General MIDI program 0-127 per symbol (used when Instrument is ticked).</source>
        <translation>Table des instruments : le programme General MIDI 0-127 de chaque symbole (si Instrument est coché).</translation>
    </message>
    <message>
        <source>Volume table: 0-255 per symbol, above 127 sounds as 127 (used when Volume is ticked).</source>
        <translation>Table des volumes : 0-255 par symbole, au-delà de 127 sonne comme 127 (si Volume est coché).</translation>
    </message>
    <message>
        <source>Take durations from the duration table; unticked, every note lasts Const duration.</source>
        <translation>Prendre les durées dans la table des durées ; décoché, chaque note dure la durée fixe.</translation>
    </message>
    <message>
        <source>Take instruments from the instrument table; unticked, every note uses Const instrument.</source>
        <translation>Prendre les instruments dans la table des instruments ; décoché, chaque note joue l’instrument fixe.</translation>
    </message>
    <message>
        <source>Take volumes from the volume table; unticked, every note has Const volume.</source>
        <translation>Prendre les volumes dans la table des volumes ; décoché, chaque note a le volume fixe.</translation>
    </message>
    <message>
        <source>The instrument of every note while Instrument is unticked.</source>
        <translation>L’instrument de chaque note tant qu’Instrument est décoché.</translation>
    </message>
    <message>
        <source>Play the range again and again until Stop.</source>
        <translation>Rejouer la plage en boucle jusqu’à Arrêt.</translation>
    </message>
    <message>
        <source>Const duration: how long every note sounds, in ms, while Duration is unticked.</source>
        <translation>Durée fixe : combien de temps sonne chaque note, en ms, tant que Durée est décochée.</translation>
    </message>
    <message>
        <source>Const volume: 0-255 for every note while Volume is unticked; above 127 sounds as 127.</source>
        <translation>Volume fixe : 0-255 pour chaque note tant que Volume est décoché ; au-delà de 127 sonne comme 127.</translation>
    </message>
    <message>
        <source>The first position that plays.</source>
        <translation>La première position jouée.</translation>
    </message>
    <message>
        <source>The last position that plays (at most the data size).</source>
        <translation>La dernière position jouée (au plus la taille des données).</translation>
    </message>
    <message>
        <source>Where the durations are read: 1 reads each position&apos;s own symbol, 3 the symbol two further on.</source>
        <translation>Où les durées sont lues : 1 lit le symbole de la position même, 3 celui situé deux plus loin.</translation>
    </message>
    <message>
        <source>Where the instruments are read: 1 reads each position&apos;s own symbol, 3 the symbol two further on.</source>
        <translation>Où les instruments sont lus : 1 lit le symbole de la position même, 3 celui situé deux plus loin.</translation>
    </message>
    <message>
        <source>Where the volumes are read: 1 reads each position&apos;s own symbol, 3 the symbol two further on.</source>
        <translation>Où les volumes sont lus : 1 lit le symbole de la position même, 3 celui situé deux plus loin.</translation>
    </message>
    <message>
        <source>The test note&apos;s MIDI number, 21-108 (A0 to C8).</source>
        <translation>Le numéro MIDI de la note d’essai, 21-108 (A0 à C8).</translation>
    </message>
    <message>
        <source>The test note&apos;s volume, 0-255.</source>
        <translation>Le volume de la note d’essai, 0-255.</translation>
    </message>
    <message>
        <source>The test note&apos;s instrument, a General MIDI program 0-127.</source>
        <translation>L’instrument de la note d’essai, un programme General MIDI 0-127.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>Data error</source>
        <translation>Erreur de données</translation>
    </message>
    <message>
        <source>Sonorix</source>
        <translation>Sonorix</translation>
    </message>
    <message>
        <source>Numbers (*.csv *.tsv *.txt)|*.csv;*.tsv;*.txt|All files (*)|*</source>
        <translation>Nombres (*.csv *.tsv *.txt)|*.csv;*.tsv;*.txt|Tous les fichiers (*)|*</translation>
    </message>
    <message>
        <source>Data files (*.dat)|*.dat|Text files (*.txt)|*.txt|All files (*)|*</source>
        <translation>Fichiers de données (*.dat)|*.dat|Fichiers texte (*.txt)|*.txt|Tous les fichiers (*)|*</translation>
    </message>
    <message>
        <source>Settings files (*.314)|*.314</source>
        <translation>Fichiers de réglages (*.314)|*.314</translation>
    </message>
    <message>
        <source>Saved </source>
        <translation>Enregistré : </translation>
    </message>
    <message>
        <source>Cannot open %1 %2</source>
        <translation>Impossible d’ouvrir %1 %2</translation>
    </message>
    <message>
        <source>settings file</source>
        <translation>le fichier de réglages</translation>
    </message>
    <message>
        <source>Data files (*.dat)|*.dat</source>
        <translation>Fichiers de données (*.dat)|*.dat</translation>
    </message>
    <message>
        <source>Generated </source>
        <translation>Généré : </translation>
    </message>
    <message>
        <source>Drums: no drum at this note</source>
        <translation>Batterie : aucun son sur cette note</translation>
    </message>
    <message>
        <source>Drums: %1</source>
        <translation>Batterie : %1</translation>
    </message>
    <message>
        <source>Channel %1 plays drums: the note chooses the drum</source>
        <translation>Le canal %1 joue la batterie : la note choisit le son</translation>
    </message>
    <message>
        <source>Voice %1</source>
        <translation>Voix %1</translation>
    </message>
    <message>
        <source>No note for this symbol: silent</source>
        <translation>Aucune note pour ce symbole : muet</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>LECTURE</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>PAUSE</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>ARRÊT</translation>
    </message>
    <message>
        <source>Load numbers from %1</source>
        <translation>Charger des nombres depuis %1</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Colonne %1</translation>
    </message>
    <message>
        <source>Linear (equal widths)</source>
        <translation>Linéaire (largeurs égales)</translation>
    </message>
    <message>
        <source>Logarithmic (equal ratios)</source>
        <translation>Logarithmique (rapports égaux)</translation>
    </message>
    <message>
        <source>&amp;Range of my own:</source>
        <translation>&amp;Plage personnalisée :</translation>
    </message>
    <message>
        <source>Else the bands span the column&apos;s own minimum and maximum</source>
        <translation>Sinon les tranches couvrent le minimum et le maximum de la colonne</translation>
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
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>&amp;Column:</source>
        <translation>&amp;Colonne :</translation>
    </message>
    <message>
        <source>&amp;Bands:</source>
        <translation>&amp;Tranches :</translation>
    </message>
    <message>
        <source>&amp;Scale:</source>
        <translation>Éc&amp;helle :</translation>
    </message>
    <message>
        <source>to</source>
        <translation>à</translation>
    </message>
    <message>
        <source>The %1 “%2” is not a number</source>
        <translation>Le %1 « %2 » n’est pas un nombre</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>The file holds no columns</source>
        <translation>Le fichier ne contient aucune colonne</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Cannot load numbers from %1: out of memory</source>
        <translation>Impossible de charger des nombres depuis %1 : mémoire insuffisante</translation>
    </message>
    <message>
        <source>Cannot load numbers from %1: %2</source>
        <translation>Impossible de charger des nombres depuis %1 : %2</translation>
    </message>
    <message>
        <source>Load &amp;numbers…</source>
        <translation>Charger des &amp;nombres…</translation>
    </message>
    <message>
        <source>A column of numbers from a CSV file as data, one symbol a row</source>
        <translation>Une colonne de nombres d’un fichier CSV comme données, un symbole par ligne</translation>
    </message>
    <message>
        <source>SoundFonts (*.sf2 *.sf3)|*.sf2;*.sf3|All files (*)|*</source>
        <translation>SoundFonts (*.sf2 *.sf3)|*.sf2;*.sf3|Tous les fichiers (*)|*</translation>
    </message>
    <message>
        <source>The sound output is connected again</source>
        <translation>La sortie son est de nouveau connectée</translation>
    </message>
    <message>
        <source>No sound: the sound server does not answer</source>
        <translation>Pas de son : le serveur de son ne répond pas</translation>
    </message>
    <message>
        <source>Piano roll</source>
        <translation>Piano roll</translation>
    </message>
    <message>
        <source>Voice %1
</source>
        <translation>Voix %1
</translation>
    </message>
    <message>
        <source>Position %1
Symbol %2</source>
        <translation>Position %1
Symbole %2</translation>
    </message>
    <message>
        <source>Every voice moves to position %1</source>
        <translation>Toutes les voix passent à la position %1</translation>
    </message>
    <message>
        <source>Range moved to %1–%2</source>
        <translation>Plage déplacée à %1–%2</translation>
    </message>
    <message>
        <source>Go to position:</source>
        <translation>Aller à la position :</translation>
    </message>
    <message>
        <source>No position %1: the data has positions 1 to %2</source>
        <translation>Pas de position %1 : les données vont de la position 1 à %2</translation>
    </message>
    <message>
        <source>Find symbols:</source>
        <translation>Chercher les symboles :</translation>
    </message>
    <message>
        <source>Symbols must be characters a data file can hold</source>
        <translation>Les symboles doivent être des caractères qu’un fichier de données peut contenir</translation>
    </message>
    <message>
        <source>No symbol to fill the note table with</source>
        <translation>Aucun symbole pour remplir la table des notes</translation>
    </message>
    <message>
        <source>symbol</source>
        <translation>symbole</translation>
    </message>
    <message>
        <source>symbols</source>
        <translation>symboles</translation>
    </message>
    <message>
        <source>Note table: General MIDI drums, %1 · channel %2</source>
        <translation>Table des notes : batterie General MIDI, %1 · canal %2</translation>
    </message>
    <message>
        <source>Note table: %1 %2, %3 from %4</source>
        <translation>Table des notes : %1 %2, %3 à partir de %4</translation>
    </message>
    <message>
        <source>Fill from scale</source>
        <translation>Remplir depuis une gamme</translation>
    </message>
    <message>
        <source>General MIDI drums</source>
        <translation>Batterie General MIDI</translation>
    </message>
    <message>
        <source>Symbols to drum sounds (bass drum, snare, hi-hats, toms, cymbals, clap, ...); the voice goes to channel 10</source>
        <translation>Symboles vers des sons de batterie (grosse caisse, caisse claire, charleston, toms, cymbales, clap, ...) ; la voix passe sur le canal 10</translation>
    </message>
    <message>
        <source>The first symbol&apos;s note, or the next one up in the scale (C4 is MIDI note 72 in the tables)</source>
        <translation>La note du premier symbole, ou la suivante vers le haut dans la gamme (C4 est la note MIDI 72 dans les tables)</translation>
    </message>
    <message>
        <source>The symbols to map, lowest note first, e.g. 0123456789 or ACGT</source>
        <translation>Les symboles à associer, note la plus grave d’abord, par ex. 0123456789 ou ACGT</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Tonalité :</translation>
    </message>
    <message>
        <source>&amp;Lowest note:</source>
        <translation>Note la plus &amp;grave :</translation>
    </message>
    <message>
        <source>S&amp;ymbols:</source>
        <translation>S&amp;ymboles :</translation>
    </message>
    <message>
        <source>Info page</source>
        <translation>Page d’information</translation>
    </message>
    <message>
        <source>Quick guide</source>
        <translation>Guide rapide</translation>
    </message>
    <message>
        <source>No data loaded: File → Load predefined PI data (Ctrl+Q)</source>
        <translation>Aucune donnée chargée : Fichier → Charger les données PI prédéfinies (Ctrl+Q)</translation>
    </message>
    <message>
        <source>The range %1–%2 holds no position</source>
        <translation>La plage %1–%2 ne contient aucune position</translation>
    </message>
    <message>
        <source>No data loaded</source>
        <translation>Aucune donnée chargée</translation>
    </message>
    <message>
        <source>Close application?</source>
        <translation>Quitter l’application ?</translation>
    </message>
    <message>
        <source>Fill from &amp;scale…</source>
        <translation>Remplir depuis une &amp;gamme…</translation>
    </message>
    <message>
        <source>Write the note table from a key and scale</source>
        <translation>Écrire la table des notes à partir d’une tonalité et d’une gamme</translation>
    </message>
    <message>
        <source>Scale…</source>
        <translation>Gamme…</translation>
    </message>
    <message>
        <source>Write the note table from a key and scale; Ctrl+Z in the table undoes it</source>
        <translation>Écrire la table des notes à partir d’une tonalité et d’une gamme ; Ctrl+Z dans la table l’annule</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voix</translation>
    </message>
    <message>
        <source>Symbols 0–9, then a–z, then A–Z</source>
        <translation>Symboles 0–9, puis a–z, puis A–Z</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Charger les réglages</translation>
    </message>
    <message>
        <source>Preset: %1</source>
        <translation>Préréglage : %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Annuler : %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rétablir : %1</translation>
    </message>
    <message>
        <source>Change of the setup</source>
        <translation>Modification des réglages</translation>
    </message>
    <message>
        <source>Change of %1</source>
        <translation>Modification de %1</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Load numbers</source>
        <translation>Charger des nombres</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>Affi&amp;chage</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Thème</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;Système</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Clair</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Sombre</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no note name: try C4</source>
        <translation>« %1 » n’est pas un nom de note : essayez C4</translation>
    </message>
    <message>
        <source>Note names: as stored files</source>
        <translation>Noms de notes : comme les fichiers enregistrés</translation>
    </message>
    <message>
        <source>Note names: scientific, C4 = MIDI 60</source>
        <translation>Noms de notes : scientifiques, C4 = MIDI 60</translation>
    </message>
    <message>
        <source>Note names</source>
        <translation>Noms de notes</translation>
    </message>
    <message>
        <source>C4 here is MIDI 60, middle C</source>
        <translation>Ici C4 est MIDI 60, le do central</translation>
    </message>
    <message>
        <source>C4 here is MIDI 72; middle C is C3</source>
        <translation>Ici C4 est MIDI 72 ; le do central est C3</translation>
    </message>
    <message>
        <source>row</source>
        <translation>ligne</translation>
    </message>
    <message>
        <source>rows</source>
        <translation>lignes</translation>
    </message>
    <message>
        <source>empty cell</source>
        <translation>cellule vide</translation>
    </message>
    <message>
        <source>empty cells</source>
        <translation>cellules vides</translation>
    </message>
    <message>
        <source>cell not a number</source>
        <translation>cellule sans nombre</translation>
    </message>
    <message>
        <source>cells not a number</source>
        <translation>cellules sans nombre</translation>
    </message>
    <message>
        <source>The sound output was lost: the run goes on silently; Play connects again once the sound server is back</source>
        <translation>La sortie son est perdue : la lecture continue en silence ; Lecture se reconnecte dès que le serveur de son est de retour</translation>
    </message>
    <message>
        <source>Sonorix (3.1415926535...) via MIDI v1.0.0<byte value="xd"/>
Copyright (c) 2026 the Sonorix developers<byte value="xd"/>
Listen to the digits of pi.</source>
        <translation>Sonorix (3.1415926535...) via MIDI v1.0.0<byte value="xd"/>
Copyright (c) 2026 les développeurs de Sonorix<byte value="xd"/>
Écoutez les décimales de pi.</translation>
    </message>
    <message>
        <source>Data: %1 symbol</source>
        <translation>Données : %1 symbole</translation>
    </message>
    <message>
        <source>Data: %1 symbols</source>
        <translation>Données : %1 symboles</translation>
    </message>
    <message>
        <source>%1 distinct</source>
        <translation>%1 différents</translation>
    </message>
    <message>
        <source>%1 has a note</source>
        <translation>%1 a une note</translation>
    </message>
    <message>
        <source>%1 have a note</source>
        <translation>%1 ont une note</translation>
    </message>
    <message>
        <source>%1 may not fit on its disk: %2.

Render it anyway?</source>
        <translation>%1 risque de ne pas tenir sur son disque : %2.

Le rendre quand même ?</translation>
    </message>
    <message>
        <source>Rendering %1…</source>
        <translation>Rendu de %1…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Export video</source>
        <translation>Exporter une vidéo</translation>
    </message>
    <message>
        <source>Export audio</source>
        <translation>Exporter l’audio</translation>
    </message>
    <message>
        <source>Rendering %1…
%2 % done, about %3 left</source>
        <translation>Rendu de %1…
%2 % fait, encore environ %3</translation>
    </message>
    <message>
        <source>%1 audio</source>
        <translation>Audio %1</translation>
    </message>
    <message>
        <source>MP4 video</source>
        <translation>Vidéo MP4</translation>
    </message>
    <message>
        <source>WebM video</source>
        <translation>Vidéo WebM</translation>
    </message>
    <message>
        <source>Export clip</source>
        <translation>Exporter un extrait</translation>
    </message>
    <message>
        <source>The first position: the roll&apos;s current one, found by Find or clicked</source>
        <translation>La première position : celle en cours du piano roll, trouvée par Rechercher ou cliquée</translation>
    </message>
    <message>
        <source>&amp;Seconds:</source>
        <translation>&amp;Secondes :</translation>
    </message>
    <message>
        <source>Up to &amp;position:</source>
        <translation>Jusqu’à la &amp;position :</translation>
    </message>
    <message>
        <source>As long as Play takes; the clip runs past &quot;Note to&quot; when it needs to</source>
        <translation>Aussi long que la lecture ; l’extrait va au-delà de « Note jusqu’à » s’il le faut</translation>
    </message>
    <message>
        <source>&amp;Normalise loudness (−16 LUFS, peaks at most −1 dBTP)</source>
        <translation>&amp;Normaliser la sonie (−16 LUFS, crêtes au plus à −1 dBTP)</translation>
    </message>
    <message>
        <source>As loud as music players and sites expect, never clipped</source>
        <translation>Aussi fort que l’attendent les lecteurs et les sites, sans jamais saturer</translation>
    </message>
    <message>
        <source>720 × 1280 (portrait)</source>
        <translation>720 × 1280 (portrait)</translation>
    </message>
    <message>
        <source>1080 × 1920 (portrait)</source>
        <translation>1080 × 1920 (portrait)</translation>
    </message>
    <message>
        <source>720 × 720 (square)</source>
        <translation>720 × 720 (carré)</translation>
    </message>
    <message>
        <source>1080 × 1080 (square)</source>
        <translation>1080 × 1080 (carré)</translation>
    </message>
    <message>
        <source>The data and settings files&apos; names</source>
        <translation>Les noms des fichiers de données et de réglages</translation>
    </message>
    <message>
        <source>The video&apos;s header</source>
        <translation>Le titre de la vidéo</translation>
    </message>
    <message>
        <source>30 frames a second</source>
        <translation>30 images par seconde</translation>
    </message>
    <message>
        <source>60 frames a second</source>
        <translation>60 images par seconde</translation>
    </message>
    <message>
        <source>&amp;From position:</source>
        <translation>&amp;Depuis la position :</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Durée :</translation>
    </message>
    <message>
        <source>F&amp;ormat:</source>
        <translation>F&amp;ormat :</translation>
    </message>
    <message>
        <source>&amp;Video size:</source>
        <translation>Taille de la &amp;vidéo :</translation>
    </message>
    <message>
        <source>Frame &amp;rate:</source>
        <translation>&amp;Fréquence d’images :</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titre :</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exporter…</translation>
    </message>
    <message>
        <source>Nothing to export from there</source>
        <translation>Rien à exporter à partir de là</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)|*.mid</source>
        <translation>Fichiers MIDI (*.mid)|*.mid</translation>
    </message>
    <message>
        <source>ERROR?</source>
        <translation>ERREUR ?</translation>
    </message>
    <message>
        <source>Exported %1 %2 to %3</source>
        <translation>Export terminé : %1 %2 vers %3</translation>
    </message>
    <message>
        <source>note</source>
        <translation>note</translation>
    </message>
    <message>
        <source>notes</source>
        <translation>notes</translation>
    </message>
    <message>
        <source>The range %1–%2 holds no position of the data: nothing to export.</source>
        <translation>La plage %1–%2 ne contient aucune position des données : rien à exporter.</translation>
    </message>
    <message>
        <source>%1 files (*.%2)|*.%2</source>
        <translation>Fichiers %1 (*.%2)|*.%2</translation>
    </message>
    <message>
        <source>A video is being exported: wait for it or cancel it.</source>
        <translation>Une vidéo est en cours d’export : attendez-la ou annulez-la.</translation>
    </message>
    <message>
        <source>Audio is being exported: wait for it or cancel it.</source>
        <translation>Un audio est en cours d’export : attendez-le ou annulez-le.</translation>
    </message>
    <message>
        <source>No position from %1 on has a note: the clip would be empty.</source>
        <translation>Aucune position à partir de %1 n’a de note : l’extrait serait vide.</translation>
    </message>
    <message>
        <source>Video export cancelled</source>
        <translation>Export vidéo annulé</translation>
    </message>
    <message>
        <source>Audio export cancelled</source>
        <translation>Export audio annulé</translation>
    </message>
    <message>
        <source>Audio exported: silent</source>
        <translation>Audio exporté : muet</translation>
    </message>
    <message>
        <source>Warning: no position of %1–%2 has a note; %3 is silent</source>
        <translation>Avertissement : aucune position de %1–%2 n’a de note ; %3 est muet</translation>
    </message>
    <message>
        <source>Video exported</source>
        <translation>Vidéo exportée</translation>
    </message>
    <message>
        <source>Audio exported</source>
        <translation>Audio exporté</translation>
    </message>
    <message>
        <source>Const duration: the note value of every note (1/4, 1/8, 3/8), while Duration is unticked.</source>
        <translation>Durée constante : la valeur de note de chaque note (1/4, 1/8, 3/8), tant que Durée n’est pas cochée.</translation>
    </message>
    <message>
        <source>Quarter notes a minute, 20 to 400: note values are timed by it, and the roll counts bars.</source>
        <translation>Noires par minute, de 20 à 400 : les valeurs de note suivent ce tempo, et le piano roll compte les mesures.</translation>
    </message>
    <message>
        <source>The time signature with a tempo: 4/4, 3/4, 6/8; empty counts 4/4.</source>
        <translation>La mesure avec un tempo : 4/4, 3/4, 6/8 ; vide compte 4/4.</translation>
    </message>
    <message>
        <source>Files made by Sonorix (*.mid *.flac *.wav *.ogg *.opus *.mp3 *.mp4 *.webm)|*.mid;*.flac;*.wav;*.ogg;*.opus;*.mp3;*.mp4;*.webm|All files (*)|*</source>
        <translation>Fichiers créés par Sonorix (*.mid *.flac *.wav *.ogg *.opus *.mp3 *.mp4 *.webm)|*.mid;*.flac;*.wav;*.ogg;*.opus;*.mp3;*.mp4;*.webm|Tous les fichiers (*)|*</translation>
    </message>
    <message>
        <source>Data of %1 (%1)|%1|All files (*)|*</source>
        <translation>Données de %1 (%1)|%1|Tous les fichiers (*)|*</translation>
    </message>
    <message>
        <source>data file %1 is not the one the recipe was made with</source>
        <translation>le fichier de données %1 n’est pas celui avec lequel la recette a été faite</translation>
    </message>
    <message>
        <source>its size or SHA-256 differs from the recipe&apos;s %1</source>
        <translation>sa taille ou son SHA-256 diffère de celui de la recette (%1)</translation>
    </message>
    <message>
        <source>Open recipe</source>
        <translation>Ouvrir une recette</translation>
    </message>
    <message>
        <source>Opened the recipe of </source>
        <translation>Recette ouverte : </translation>
    </message>
    <message>
        <source>%1 (no numbers)</source>
        <translation>%1 (pas de nombres)</translation>
    </message>
    <message>
        <source>Also as voices</source>
        <translation>Aussi comme voix</translation>
    </message>
    <message>
        <source>Each column ticked plays as a voice of its own, with the same tables, on the next free channel</source>
        <translation>Chaque colonne cochée joue comme une voix à part, avec les mêmes tables, sur le canal libre suivant</translation>
    </message>
    <message>
        <source>&amp;Also as voices:</source>
        <translation>&amp;Aussi comme voix :</translation>
    </message>
    <message>
        <source>%1. The SoundFont before it stays in use.</source>
        <translation>%1. La SoundFont précédente reste utilisée.</translation>
    </message>
    <message>
        <source>, number %1</source>
        <translation>, nombre %1</translation>
    </message>
    <message>
        <source>Note %1</source>
        <translation>Note %1</translation>
    </message>
    <message>
        <source>Drum %1</source>
        <translation>Percussion %1</translation>
    </message>
    <message>
        <source>Instrument %1
Duration %2 ms
Volume %3</source>
        <translation>Instrument %1
Durée %2 ms
Volume %3</translation>
    </message>
    <message>
        <source>No note</source>
        <translation>Pas de note</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Ligne %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not found</source>
        <translation>« %1 » introuvable</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at %2 (from the start again)</source>
        <translation>« %1 » à %2 (depuis le début à nouveau)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at %2</source>
        <translation>« %1 » à %2</translation>
    </message>
    <message>
        <source>left out: %1</source>
        <translation>laissés de côté : %1</translation>
    </message>
    <message>
        <source>Voice %1: </source>
        <translation>Voix %1 : </translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 lignes</translation>
    </message>
    <message>
        <source>%1 symbols</source>
        <translation>%1 symboles</translation>
    </message>
    <message>
        <source>the range starts at %1, past the end of the data (%2)</source>
        <translation>la plage commence à %1, après la fin des données (%2)</translation>
    </message>
    <message>
        <source>the data (%1) end before the range %2–%3; it plays to %4</source>
        <translation>les données (%1) finissent avant la plage %2–%3 ; elle joue jusqu’à %4</translation>
    </message>
    <message>
        <source>%1 %2, all in the range</source>
        <translation>%1 %2, toutes dans la plage</translation>
    </message>
    <message>
        <source>Length of the range (m:ss or seconds):</source>
        <translation>Durée de la plage (m:ss ou secondes) :</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no length: type minutes and seconds (1:30) or seconds (90).</source>
        <translation>« %1 » n’est pas une durée : tapez des minutes et des secondes (1:30) ou des secondes (90).</translation>
    </message>
    <message>
        <source>No speed from 25 % to 400 % makes the range last %1.</source>
        <translation>Aucune vitesse de 25 % à 400 % ne fait durer la plage %1.</translation>
    </message>
    <message>
        <source>Speed %1 %: the range lasts %2</source>
        <translation>Vitesse %1 % : la plage dure %2</translation>
    </message>
    <message>
        <source>Position %1 of %2</source>
        <translation>Position %1 sur %2</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message>
        <source>MusicXML files (*.musicxml)|*.musicxml|Compressed MusicXML files (*.mxl)|*.mxl|LilyPond files (*.ly)|*.ly|PDF files (*.pdf)|*.pdf</source>
        <translation>Fichiers MusicXML (*.musicxml)|*.musicxml|Fichiers MusicXML compressés (*.mxl)|*.mxl|Fichiers LilyPond (*.ly)|*.ly|Fichiers PDF (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>A score is written as .musicxml, .mxl, .ly or .pdf.</source>
        <translation>Une partition s’écrit en .musicxml, .mxl, .ly ou .pdf.</translation>
    </message>
    <message>
        <source>Making a PDF needs LilyPond: install the package lilypond.</source>
        <translation>Un PDF demande LilyPond : installez le paquet lilypond.</translation>
    </message>
    <message>
        <source>The range holds up to %1 notes, more than a notation program opens well. Export the score anyway?</source>
        <translation>La plage compte jusqu’à %1 notes, plus qu’un logiciel de notation n’en ouvre sans peine. Exporter quand même la partition ?</translation>
    </message>
    <message>
        <source>Export score</source>
        <translation>Exporter la partition</translation>
    </message>
    <message>
        <source>Score export cancelled</source>
        <translation>Export de la partition annulé</translation>
    </message>
    <message>
        <source>Score exported</source>
        <translation>Partition exportée</translation>
    </message>
    <message>
        <source>Score exported: %1</source>
        <translation>Partition exportée : %1</translation>
    </message>
    <message>
        <source>%1 notes written to %2</source>
        <translation>%1 notes écrites dans %2</translation>
    </message>
    <message>
        <source>The range holds no position of the data.</source>
        <translation>La plage ne contient aucune position des données.</translation>
    </message>
    <message>
        <source>Positions %1 to %2: %3 symbols</source>
        <translation>Positions %1 à %2 : %3 symboles</translation>
    </message>
    <message>
        <source>χ² over the ten digits: %1, %2 degrees of freedom, p = %3</source>
        <translation>χ² sur les dix chiffres : %1, %2 degrés de liberté, p = %3</translation>
    </message>
    <message>
        <source>χ² over the range&apos;s symbols: %1, %2 degrees of freedom, p = %3</source>
        <translation>χ² sur les symboles de la plage : %1, %2 degrés de liberté, p = %3</translation>
    </message>
    <message>
        <source>Longest run: %1 × %2 at position %3</source>
        <translation>Plus longue série : %1 × %2 à la position %3</translation>
    </message>
    <message>
        <source>Most repeated pairs:</source>
        <translation>Paires les plus répétées :</translation>
    </message>
    <message>
        <source>Most repeated triples:</source>
        <translation>Triplets les plus répétés :</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>&amp;Describe</source>
        <translation>&amp;Décrire</translation>
    </message>
    <message>
        <source>A short paragraph of the range, for a screen reader or a caption</source>
        <translation>Un court paragraphe sur la plage, pour un lecteur d’écran ou une légende</translation>
    </message>
    <message>
        <source>No symbol comes twice in a row in the range</source>
        <translation>Aucun symbole ne revient deux fois de suite dans la plage</translation>
    </message>
    <message>
        <source>The three symbols from here do not come again in the range</source>
        <translation>Les trois symboles à partir d’ici ne reviennent plus dans la plage</translation>
    </message>
    <message>
        <source>No numbers are loaded</source>
        <translation>Aucun nombre n’est chargé</translation>
    </message>
    <message>
        <source>Voice 1 reads no numbers in its range</source>
        <translation>La voix 1 ne lit aucun nombre dans sa plage</translation>
    </message>
    <message>
        <source>No row of the range holds a number</source>
        <translation>Aucune ligne de la plage ne contient de nombre</translation>
    </message>
    <message>
        <source>No other row of the range holds the lowest number</source>
        <translation>Aucune autre ligne de la plage ne contient le plus petit nombre</translation>
    </message>
    <message>
        <source>No other row of the range holds the highest number</source>
        <translation>Aucune autre ligne de la plage ne contient le plus grand nombre</translation>
    </message>
    <message>
        <source>Left and Right step one position and sound it, Home and End go to the ends of the range, Space pauses the run or goes on with it. R jumps to the next longest run, T to where the three symbols from the position come again, N to the lowest and M to the highest number of the range.</source>
        <translation>Gauche et Droite avancent d’une position et la font entendre, Début et Fin vont aux bouts de la plage, Espace met la lecture en pause ou la reprend. R saute à la prochaine plus longue série, T là où les trois symboles à partir de la position reviennent, N au plus petit et M au plus grand nombre de la plage.</translation>
    </message>
    <message>
        <source>%1 of %2 right: %3; enough to tell them apart at 5 %</source>
        <translation>%1 sur %2 justes : %3 ; assez pour les distinguer au seuil de 5 %</translation>
    </message>
    <message>
        <source>%1 of %2 right: %3; not enough to tell them apart at 5 %</source>
        <translation>%1 sur %2 justes : %3 ; pas assez pour les distinguer au seuil de 5 %</translation>
    </message>
    <message>
        <source>Listening test</source>
        <translation>Test d&apos;écoute</translation>
    </message>
    <message>
        <source>Shuffled data</source>
        <translation>Données mélangées</translation>
    </message>
    <message>
        <source>Random with the data&apos;s frequencies</source>
        <translation>Aléatoire avec les fréquences des données</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Control:</source>
        <translation>&amp;Contrôle :</translation>
    </message>
    <message>
        <source>S&amp;eed:</source>
        <translation>&amp;Graine :</translation>
    </message>
    <message>
        <source>&amp;Trials:</source>
        <translation>&amp;Essais :</translation>
    </message>
    <message>
        <source>Seco&amp;nds a clip:</source>
        <translation>Seco&amp;ndes par extrait :</translation>
    </message>
    <message>
        <source>&amp;Start (Space)</source>
        <translation>&amp;Démarrer (Espace)</translation>
    </message>
    <message>
        <source>Hear A again (1)</source>
        <translation>Réécouter A (1)</translation>
    </message>
    <message>
        <source>Hear B again (2)</source>
        <translation>Réécouter B (2)</translation>
    </message>
    <message>
        <source>Hear X again (3)</source>
        <translation>Réécouter X (3)</translation>
    </message>
    <message>
        <source>X is A (A)</source>
        <translation>X est A (A)</translation>
    </message>
    <message>
        <source>X is B (B)</source>
        <translation>X est B (B)</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clé</translation>
    </message>
    <message>
        <source>Sa&amp;ve answers… (Ctrl+S)</source>
        <translation>En&amp;registrer les réponses… (Ctrl+S)</translation>
    </message>
    <message>
        <source>Choose the control, then Space starts: each trial plays A, B and X from one place; A and B are the data and the control in some order, X is one of them</source>
        <translation>Choisissez le contrôle, puis Espace démarre : chaque essai joue A, B et X depuis un même endroit ; A et B sont les données et le contrôle dans un ordre quelconque, X est l&apos;un des deux</translation>
    </message>
    <message>
        <source>Trial %1 of %2</source>
        <translation>Essai %1 sur %2</translation>
    </message>
    <message>
        <source>The seed must be a whole number from 0 to 18446744073709551615</source>
        <translation>La graine doit être un nombre entier de 0 à 18446744073709551615</translation>
    </message>
    <message>
        <source>Every voice is muted: nothing to listen to</source>
        <translation>Toutes les voix sont muettes : rien à écouter</translation>
    </message>
    <message>
        <source>The range holds no position of the data</source>
        <translation>La plage ne contient aucune position des données</translation>
    </message>
    <message>
        <source>playing A</source>
        <translation>lecture de A</translation>
    </message>
    <message>
        <source>playing B</source>
        <translation>lecture de B</translation>
    </message>
    <message>
        <source>playing X</source>
        <translation>lecture de X</translation>
    </message>
    <message>
        <source>is X A or B? Keys A and B answer; 1, 2 and 3 play A, B and X again</source>
        <translation>X est-il A ou B ? Les touches A et B répondent ; 1, 2 et 3 rejouent A, B et X</translation>
    </message>
    <message>
        <source>listen to X first</source>
        <translation>écoutez d&apos;abord X</translation>
    </message>
    <message>
        <source>Answered: X is A.</source>
        <translation>Réponse : X est A.</translation>
    </message>
    <message>
        <source>Answered: X is B.</source>
        <translation>Réponse : X est B.</translation>
    </message>
    <message>
        <source>Trial %1: the data was %2, X was %3, answered %4: %5</source>
        <translation>Essai %1 : les données étaient %2, X était %3, réponse %4 : %5</translation>
    </message>
    <message>
        <source>right</source>
        <translation>juste</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>faux</translation>
    </message>
    <message>
        <source>The key is below; Space starts a new test</source>
        <translation>La clé est ci-dessous ; Espace démarre un nouveau test</translation>
    </message>
    <message>
        <source>Tab-separated values (*.tsv)</source>
        <translation>Valeurs séparées par des tabulations (*.tsv)</translation>
    </message>
    <message>
        <source>Answers saved to %1</source>
        <translation>Réponses enregistrées dans %1</translation>
    </message>
    <message>
        <source>&amp;Listening test…</source>
        <translation>Test d&apos;é&amp;coute…</translation>
    </message>
    <message>
        <source>A blind ABX test: can you tell the data from a control?</source>
        <translation>Un test ABX à l&apos;aveugle : distinguez-vous les données d&apos;un contrôle ?</translation>
    </message>
    <message>
        <source>3 plays X; then keys A and B answer</source>
        <translation>3 joue X ; ensuite les touches A et B répondent</translation>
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
        <translation>Commandes principales</translation>
    </message>
    <message>
        <source>The voice shown: its tables, switches, constants and ranges</source>
        <translation>La voix affichée : ses tables, interrupteurs, constantes et plages</translation>
    </message>
    <message>
        <source>Voice shown</source>
        <translation>Voix affichée</translation>
    </message>
    <message>
        <source>Add voice</source>
        <translation>Ajouter une voix</translation>
    </message>
    <message>
        <source>Add a voice that reads the same data in its own way, up to 16, each on a channel of its own</source>
        <translation>Ajouter une voix qui lit les mêmes données à sa façon, jusqu’à 16, chacune sur son propre canal</translation>
    </message>
    <message>
        <source>Remove voice</source>
        <translation>Retirer la voix</translation>
    </message>
    <message>
        <source>Remove the voice shown</source>
        <translation>Retirer la voix affichée</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>MIDI channel of the voice shown; 10 plays General MIDI drums</source>
        <translation>Canal MIDI de la voix affichée ; le 10 joue la batterie General MIDI</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Panoramique</translation>
    </message>
    <message>
        <source>Pan of the voice shown: 0 left, 64 centre, 127 right</source>
        <translation>Panoramique de la voix affichée : 0 gauche, 64 centre, 127 droite</translation>
    </message>
    <message>
        <source>Delay ms</source>
        <translation>Délai ms</translation>
    </message>
    <message>
        <source>How long the voice shown waits before its first position</source>
        <translation>Combien de temps la voix affichée attend avant sa première position</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Muet</translation>
    </message>
    <message>
        <source>The voice shown is not heard</source>
        <translation>La voix affichée ne s’entend pas</translation>
    </message>
    <message>
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message>
        <source>Only soloed voices are heard</source>
        <translation>Seules les voix en solo s’entendent</translation>
    </message>
    <message>
        <source>Mapping</source>
        <translation>Correspondance</translation>
    </message>
    <message>
        <source>Note code</source>
        <translation>Code note</translation>
    </message>
    <message>
        <source>Duration code</source>
        <translation>Code durée</translation>
    </message>
    <message>
        <source>Instr. code</source>
        <translation>Code instr.</translation>
    </message>
    <message>
        <source>Volume code</source>
        <translation>Code volume</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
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
        <translation>Durée fixe</translation>
    </message>
    <message>
        <source>Const volume</source>
        <translation>Volume fixe</translation>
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
        <translation>Instrument fixe</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Ranges</source>
        <translation>Plages</translation>
    </message>
    <message>
        <source>Note from - to</source>
        <translation>Note de - à</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Note to</source>
        <translation>Note jusqu’à</translation>
    </message>
    <message>
        <source>500</source>
        <translation>500</translation>
    </message>
    <message>
        <source>Duration from</source>
        <translation>Durée depuis</translation>
    </message>
    <message>
        <source>Instrum. from</source>
        <translation>Instrum. depuis</translation>
    </message>
    <message>
        <source>Volume from</source>
        <translation>Volume depuis</translation>
    </message>
    <message>
        <source>Sonorix picture</source>
        <translation>Image de Sonorix</translation>
    </message>
    <message>
        <source>Data info</source>
        <translation>Infos sur les données</translation>
    </message>
    <message>
        <source>Data file:</source>
        <translation>Fichier de données :</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Data size:</source>
        <translation>Taille des données :</translation>
    </message>
    <message>
        <source>Visualisation</source>
        <translation>Visualisation</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Test MIDI play</source>
        <translation>Essai de lecture MIDI</translation>
    </message>
    <message>
        <source>Note (21-108):</source>
        <translation>Note (21-108) :</translation>
    </message>
    <message>
        <source>60</source>
        <translation>60</translation>
    </message>
    <message>
        <source>Base: 60 = C4</source>
        <translation>Base : 60 = C4</translation>
    </message>
    <message>
        <source>Volume (0-255):</source>
        <translation>Volume (0-255) :</translation>
    </message>
    <message>
        <source>255</source>
        <translation>255</translation>
    </message>
    <message>
        <source>Instrument (0-127):</source>
        <translation>Instrument (0-127) :</translation>
    </message>
    <message>
        <source>Test play</source>
        <translation>Jouer l’essai</translation>
    </message>
    <message>
        <source>Generate random data</source>
        <translation>Générer des données aléatoires</translation>
    </message>
    <message>
        <source>Data count:</source>
        <translation>Nombre de données :</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>Min value:</source>
        <translation>Valeur min. :</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Max value:</source>
        <translation>Valeur max. :</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Numeric (0-9)</source>
        <translation>Numérique (0-9)</translation>
    </message>
    <message>
        <source>ASCII range</source>
        <translation>Plage ASCII</translation>
    </message>
    <message>
        <source>From user-def ASCII subset</source>
        <translation>Depuis un sous-ensemble ASCII choisi</translation>
    </message>
    <message>
        <source>Generate and save</source>
        <translation>Générer et enregistrer</translation>
    </message>
    <message>
        <source>User-def subset:</source>
        <translation>Sous-ensemble choisi :</translation>
    </message>
    <message>
        <source>.-</source>
        <translation>.-</translation>
    </message>
    <message>
        <source>Midi devices</source>
        <translation>Périphériques MIDI</translation>
    </message>
    <message>
        <source>Current MIDI device:</source>
        <translation>Périphérique MIDI actuel :</translation>
    </message>
    <message>
        <source>SoundFont:</source>
        <translation>SoundFont :</translation>
    </message>
    <message>
        <source>The SoundFont of the built-in synthesizer and of audio exports; empty for the General MIDI one</source>
        <translation>La SoundFont du synthétiseur intégré et des exports audio ; vide pour celle de General MIDI</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Choose a SoundFont (.sf2, .sf3)</source>
        <translation>Choisir une SoundFont (.sf2, .sf3)</translation>
    </message>
    <message>
        <source>Choose SoundFont</source>
        <translation>Choisir la SoundFont</translation>
    </message>
    <message>
        <source>Misc info</source>
        <translation>Infos diverses</translation>
    </message>
    <message>
        <source>The idea</source>
        <translation>L’idée</translation>
    </message>
    <message>
        <source>MIDI tech</source>
        <translation>Technique MIDI</translation>
    </message>
    <message>
        <source>Useful links</source>
        <translation>Liens utiles</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Load predefined PI data</source>
        <translation>Charger les données PI prédéfinies</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Load any data</source>
        <translation>Charger des données quelconques</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>Quitter l’application</translation>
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
        <translation>Arrêt</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Export MIDI</source>
        <translation>Exporter en MIDI</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Export audio…</source>
        <translation>Exporter l’audio…</translation>
    </message>
    <message>
        <source>Export audio: the range as Play sounds it, as WAV, FLAC, Ogg Vorbis, Opus or MP3</source>
        <translation>Exporter l’audio : la plage telle que la lecture la joue, en WAV, FLAC, Ogg Vorbis, Opus ou MP3</translation>
    </message>
    <message>
        <source>Render the range as Play sounds it into an audio file, faster than real time</source>
        <translation>Rendre la plage telle que la lecture la joue dans un fichier audio, plus vite que le temps réel</translation>
    </message>
    <message>
        <source>Ctrl+Alt+E</source>
        <translation>Ctrl+Alt+E</translation>
    </message>
    <message>
        <source>Export clip…</source>
        <translation>Exporter un extrait…</translation>
    </message>
    <message>
        <source>Export clip: from the roll&apos;s current position for a number of seconds, loud enough to share</source>
        <translation>Exporter un extrait : depuis la position actuelle du rouleau pendant quelques secondes, assez fort pour être partagé</translation>
    </message>
    <message>
        <source>Render a clip from the current position (found or clicked), faded out at its end and normalised in loudness</source>
        <translation>Rendre un extrait depuis la position actuelle (trouvée ou cliquée), en fondu à la fin et normalisé en sonie</translation>
    </message>
    <message>
        <source>Ctrl+Alt+C</source>
        <translation>Ctrl+Alt+C</translation>
    </message>
    <message>
        <source>Export MIDI as heard…</source>
        <translation>Exporter en MIDI tel qu’entendu…</translation>
    </message>
    <message>
        <source>Export MIDI as heard: every note as long as Play sounds it</source>
        <translation>Exporter en MIDI tel qu’entendu : chaque note aussi longue que la lecture la fait sonner</translation>
    </message>
    <message>
        <source>Export the range as Play sounds it: every note its own duration, 1 tick = 1 ms</source>
        <translation>Exporter la plage telle que la lecture la joue : chaque note avec sa propre durée, 1 tick = 1 ms</translation>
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
        <translation>Pause : garder la lecture à sa position ; encore une fois pour reprendre</translation>
    </message>
    <message>
        <source>Ctrl+Space</source>
        <translation>Ctrl+Space</translation>
    </message>
    <message>
        <source>Go to position…</source>
        <translation>Aller à la position…</translation>
    </message>
    <message>
        <source>Go to a position of the data</source>
        <translation>Aller à une position des données</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>Find in data…</source>
        <translation>Chercher dans les données…</translation>
    </message>
    <message>
        <source>Find a string of symbols in the data</source>
        <translation>Chercher une suite de symboles dans les données</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Chercher le suivant</translation>
    </message>
    <message>
        <source>Find the next occurrence</source>
        <translation>Chercher l’occurrence suivante</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Charger les réglages</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Enregistrer les réglages</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Duplicate voice</source>
        <translation>Dupliquer la voix</translation>
    </message>
    <message>
        <source>Add a copy of the voice shown, its tables and source, on the next free channel</source>
        <translation>Ajouter une copie de la voix affichée, avec ses tables et sa source, sur le canal libre suivant</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>What the voice shown reads: the data (empty), column:NAME of the numbers loaded, file:PATH, shuffle:SEED or random:SEED</source>
        <translation>Ce que lit la voix affichée : les données (vide), column:NOM des nombres chargés, file:CHEMIN, shuffle:GRAINE ou random:GRAINE</translation>
    </message>
    <message>
        <source>Duration unit</source>
        <translation>Unité de durée</translation>
    </message>
    <message>
        <source>Whether the voice&apos;s durations are ms or note values (1/4, 1/8, 3/8, 1/12)</source>
        <translation>Si les durées de la voix sont en ms ou en valeurs de note (1/4, 1/8, 3/8, 1/12)</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>note values</source>
        <translation>valeurs de note</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>How fast every duration and delay is heard, in percent</source>
        <translation>À quelle vitesse chaque durée et chaque délai s’entendent, en pour cent</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Tempo, meter</source>
        <translation>Tempo, mesure</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Quarter notes a minute, 20 to 400; empty for none</source>
        <translation>Noires par minute, de 20 à 400 ; vide pour aucun</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <source>The time signature with a tempo, such as 4/4, 3/4 or 6/8; empty for 4/4</source>
        <translation>La mesure avec un tempo, comme 4/4, 3/4 ou 6/8 ; vide pour 4/4</translation>
    </message>
    <message>
        <source>Fit to length…</source>
        <translation>Ajuster à une durée…</translation>
    </message>
    <message>
        <source>Set the speed so that the range lasts a length</source>
        <translation>Régler la vitesse pour que la plage dure une durée donnée</translation>
    </message>
    <message>
        <source>Open recipe...</source>
        <translation>Ouvrir une recette...</translation>
    </message>
    <message>
        <source>Open the setup and data a file Sonorix made was made of</source>
        <translation>Ouvrir les réglages et les données dont est fait un fichier créé par Sonorix</translation>
    </message>
    <message>
        <source>Export score…</source>
        <translation>Exporter la partition…</translation>
    </message>
    <message>
        <source>Export score: the range as sheet music, each symbol under its note, as MusicXML, LilyPond or PDF</source>
        <translation>Exporter la partition : la plage en notation, chaque symbole sous sa note, en MusicXML, LilyPond ou PDF</translation>
    </message>
    <message>
        <source>Write the range as sheet music: MusicXML (plain or compressed), LilyPond, or a PDF engraved by LilyPond</source>
        <translation>Écrire la plage en partition : MusicXML (simple ou compressé), LilyPond, ou un PDF gravé par LilyPond</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CommandLine</name>
    <message>
        <source>--lang needs de, fr, es or en</source>
        <translation>--lang necesita de, fr, es o en</translation>
    </message>
    <message>
        <source>--theme needs system, light or dark</source>
        <translation>--theme necesita system, light o dark</translation>
    </message>
    <message>
        <source>--data needs a file</source>
        <translation>--data necesita un archivo</translation>
    </message>
    <message>
        <source>--data given twice</source>
        <translation>--data indicado dos veces</translation>
    </message>
    <message>
        <source>--settings needs a file</source>
        <translation>--settings necesita un archivo</translation>
    </message>
    <message>
        <source>--settings given twice</source>
        <translation>--settings indicado dos veces</translation>
    </message>
    <message>
        <source>%1 needs a position</source>
        <translation>%1 necesita una posición</translation>
    </message>
    <message>
        <source>--export needs an output file</source>
        <translation>--export necesita un archivo de salida</translation>
    </message>
    <message>
        <source>--export given twice</source>
        <translation>--export indicado dos veces</translation>
    </message>
    <message>
        <source>--format needs flac, wav, ogg, opus, mp3 or mid</source>
        <translation>--format necesita flac, wav, ogg, opus, mp3 o mid</translation>
    </message>
    <message>
        <source>--format given twice</source>
        <translation>--format indicado dos veces</translation>
    </message>
    <message>
        <source>--seconds needs a length in seconds</source>
        <translation>--seconds necesita una duración en segundos</translation>
    </message>
    <message>
        <source>--seconds given twice</source>
        <translation>--seconds indicado dos veces</translation>
    </message>
    <message>
        <source>--loudness needs a target in LUFS (such as -16) or off</source>
        <translation>--loudness necesita un objetivo en LUFS (como -16) u off</translation>
    </message>
    <message>
        <source>--loudness given twice</source>
        <translation>--loudness indicado dos veces</translation>
    </message>
    <message>
        <source>--voice given twice</source>
        <translation>--voice indicado dos veces</translation>
    </message>
    <message>
        <source>--timing needs fixed or heard</source>
        <translation>--timing necesita fixed o heard</translation>
    </message>
    <message>
        <source>--soundfont needs a file</source>
        <translation>--soundfont necesita un archivo</translation>
    </message>
    <message>
        <source>--soundfont given twice</source>
        <translation>--soundfont indicado dos veces</translation>
    </message>
    <message>
        <source>--numbers needs a file</source>
        <translation>--numbers necesita un archivo</translation>
    </message>
    <message>
        <source>--numbers given twice</source>
        <translation>--numbers indicado dos veces</translation>
    </message>
    <message>
        <source>--column needs a column&apos;s name or number</source>
        <translation>--column necesita el nombre o el número de una columna</translation>
    </message>
    <message>
        <source>%1 needs a number</source>
        <translation>%1 necesita un número</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>opción desconocida %1</translation>
    </message>
    <message>
        <source>--export and --events cannot be combined</source>
        <translation>--export y --events no se pueden combinar</translation>
    </message>
    <message>
        <source>--export - writes to standard output and needs --format</source>
        <translation>--export - escribe en la salida estándar y necesita --format</translation>
    </message>
    <message>
        <source>--format goes with --export - (standard output)</source>
        <translation>--format va con --export - (salida estándar)</translation>
    </message>
    <message>
        <source>--loudness goes with --export to an audio file or a video</source>
        <translation>--loudness va con --export a un archivo de audio o un vídeo</translation>
    </message>
    <message>
        <source>--seconds goes with --export or --events</source>
        <translation>--seconds va con --export o --events</translation>
    </message>
    <message>
        <source>--voice goes with --export or --events</source>
        <translation>--voice va con --export o --events</translation>
    </message>
    <message>
        <source>--timing goes with --export to a MIDI file</source>
        <translation>--timing va con --export a un archivo MIDI</translation>
    </message>
    <message>
        <source>--soundfont goes with --export to an audio file or a video</source>
        <translation>--soundfont va con --export a un archivo de audio o un vídeo</translation>
    </message>
    <message>
        <source>--video-size and --fps go with --export to a video</source>
        <translation>--video-size y --fps van con --export a un vídeo</translation>
    </message>
    <message>
        <source>--force goes with --export to an audio file</source>
        <translation>--force va con --export a un archivo de audio</translation>
    </message>
    <message>
        <source>two settings files given</source>
        <translation>se indicaron dos archivos de ajustes</translation>
    </message>
    <message>
        <source>two data files given</source>
        <translation>se indicaron dos archivos de datos</translation>
    </message>
    <message>
        <source>--pi and a data file cannot be combined</source>
        <translation>--pi y un archivo de datos no se pueden combinar</translation>
    </message>
    <message>
        <source>--data - (standard input) goes with --export or --events</source>
        <translation>--data - (entrada estándar) va con --export o --events</translation>
    </message>
    <message>
        <source>--numbers and another data file cannot be combined</source>
        <translation>--numbers y otro archivo de datos no se pueden combinar</translation>
    </message>
    <message>
        <source>--column, --bands, --log, --min and --max go with --numbers</source>
        <translation>--column, --bands, --log, --min y --max van con --numbers</translation>
    </message>
    <message>
        <source>--min must be below --max</source>
        <translation>--min debe ser menor que --max</translation>
    </message>
    <message>
        <source>pi.dat not found in %1</source>
        <translation>pi.dat no se encuentra en %1</translation>
    </message>
    <message>
        <source>cannot read data file %1</source>
        <translation>no se puede leer el archivo de datos %1</translation>
    </message>
    <message>
        <source>cannot load data file %1</source>
        <translation>no se puede cargar el archivo de datos %1</translation>
    </message>
    <message>
        <source>cannot read numbers file %1</source>
        <translation>no se puede leer el archivo de números %1</translation>
    </message>
    <message>
        <source>cannot load numbers from %1</source>
        <translation>no se pueden cargar números de %1</translation>
    </message>
    <message>
        <source>cannot read settings file %1</source>
        <translation>no se puede leer el archivo de ajustes %1</translation>
    </message>
    <message>
        <source>cannot make a temporary folder</source>
        <translation>no se puede crear una carpeta temporal</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>no se puede escribir en la salida estándar</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>no se puede escribir %1</translation>
    </message>
    <message>
        <source>cannot write the events</source>
        <translation>no se pueden escribir los eventos</translation>
    </message>
    <message>
        <source>every voice of the setup is muted (or another is soloed); nothing written</source>
        <translation>todas las voces de los ajustes están silenciadas (u otra está en solo); no se escribió nada</translation>
    </message>
    <message>
        <source>warning: no position of %1 has a note; the file is silent</source>
        <translation>aviso: ninguna posición de %1 tiene nota; el archivo está en silencio</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>memoria insuficiente</translation>
    </message>
    <message>
        <source>--speed needs a speed in percent</source>
        <translation>--speed necesita una velocidad en porcentaje</translation>
    </message>
    <message>
        <source>--speed needs a percent from 25 to 400, not &quot;%1&quot;</source>
        <translation>--speed necesita un porcentaje de 25 a 400, no «%1»</translation>
    </message>
    <message>
        <source>--speed given twice</source>
        <translation>--speed indicado dos veces</translation>
    </message>
    <message>
        <source>--length needs a length (m:ss or seconds)</source>
        <translation>--length necesita una duración (m:ss o segundos)</translation>
    </message>
    <message>
        <source>--length needs a length such as 1:30 or 90 (seconds), not &quot;%1&quot;</source>
        <translation>--length necesita una duración como 1:30 o 90 (segundos), no «%1»</translation>
    </message>
    <message>
        <source>--length given twice</source>
        <translation>--length indicado dos veces</translation>
    </message>
    <message>
        <source>--tempo needs quarter notes a minute</source>
        <translation>--tempo necesita negras por minuto</translation>
    </message>
    <message>
        <source>--tempo needs quarter notes a minute from 20 to 400, not &quot;%1&quot;</source>
        <translation>--tempo necesita negras por minuto de 20 a 400, no «%1»</translation>
    </message>
    <message>
        <source>--meter needs a meter such as 3/4</source>
        <translation>--meter necesita un compás como 3/4</translation>
    </message>
    <message>
        <source>--meter needs a meter such as 4/4, 3/4 or 6/8, not &quot;%1&quot;</source>
        <translation>--meter necesita un compás como 4/4, 3/4 o 6/8, no «%1»</translation>
    </message>
    <message>
        <source>--recipe needs a file</source>
        <translation>--recipe necesita un archivo</translation>
    </message>
    <message>
        <source>--recipe given twice</source>
        <translation>--recipe indicado dos veces</translation>
    </message>
    <message>
        <source>%1 needs a whole number, not &quot;%2&quot;</source>
        <translation>%1 necesita un número entero, no «%2»</translation>
    </message>
    <message>
        <source>--export writes MIDI (.mid), audio files (.wav, .flac, .ogg, .opus, .mp3) or videos (.mp4, .webm): the name must end in one of these</source>
        <translation>--export escribe MIDI (.mid), archivos de audio (.wav, .flac, .ogg, .opus, .mp3) o vídeos (.mp4, .webm): el nombre debe terminar en una de estas extensiones</translation>
    </message>
    <message>
        <source>--video-size needs a width and height such as 1920x1080, even, from 16 to 4096</source>
        <translation>--video-size necesita un ancho y un alto como 1920x1080, pares, de 16 a 4096</translation>
    </message>
    <message>
        <source>--video-size needs a width and height such as 1920x1080, even, from 16 to 4096, not &quot;%1&quot;</source>
        <translation>--video-size necesita un ancho y un alto como 1920x1080, pares, de 16 a 4096, no «%1»</translation>
    </message>
    <message>
        <source>--fps needs a whole number of frames a second from 1 to 120</source>
        <translation>--fps necesita un número entero de fotogramas por segundo de 1 a 120</translation>
    </message>
    <message>
        <source>--fps needs a whole number of frames a second from 1 to 120, not &quot;%1&quot;</source>
        <translation>--fps necesita un número entero de fotogramas por segundo de 1 a 120, no «%1»</translation>
    </message>
    <message>
        <source>--format is flac, wav, ogg, opus, mp3 or mid, not &quot;%1&quot;</source>
        <translation>--format es flac, wav, ogg, opus, mp3 o mid, no «%1»</translation>
    </message>
    <message>
        <source>--seconds needs a number of seconds above 0, up to a week, not &quot;%1&quot;</source>
        <translation>--seconds necesita un número de segundos mayor que 0, hasta una semana, no «%1»</translation>
    </message>
    <message>
        <source>--loudness needs a target from -70 to -5 LUFS, or off, not &quot;%1&quot;</source>
        <translation>--loudness necesita un objetivo de -70 a -5 LUFS, u off, no «%1»</translation>
    </message>
    <message>
        <source>--voice needs a voice from 1 to %1</source>
        <translation>--voice necesita una voz de 1 a %1</translation>
    </message>
    <message>
        <source>--voice needs a voice from 1 to %1, not &quot;%2&quot;</source>
        <translation>--voice necesita una voz de 1 a %1, no «%2»</translation>
    </message>
    <message>
        <source>--timing is fixed or heard, not &quot;%1&quot;</source>
        <translation>--timing es fixed o heard, no «%1»</translation>
    </message>
    <message>
        <source>--column given more than 16 times: a setup has at most 16 voices</source>
        <translation>--column indicado más de 16 veces: unos ajustes tienen como mucho 16 voces</translation>
    </message>
    <message>
        <source>--title needs a text</source>
        <translation>--title necesita un texto</translation>
    </message>
    <message>
        <source>--title given twice</source>
        <translation>--title indicado dos veces</translation>
    </message>
    <message>
        <source>--label needs a column&apos;s name or number</source>
        <translation>--label necesita el nombre o el número de una columna</translation>
    </message>
    <message>
        <source>--label given twice</source>
        <translation>--label indicado dos veces</translation>
    </message>
    <message>
        <source>--bands needs a whole number from 2 to 62</source>
        <translation>--bands necesita un número entero de 2 a 62</translation>
    </message>
    <message>
        <source>--bands needs a whole number from 2 to 62, not &quot;%1&quot;</source>
        <translation>--bands necesita un número entero de 2 a 62, no «%1»</translation>
    </message>
    <message>
        <source>%1 needs a number, not &quot;%2&quot;</source>
        <translation>%1 necesita un número, no «%2»</translation>
    </message>
    <message>
        <source>--connect needs a part of another program&apos;s port name</source>
        <translation>--connect necesita una parte del nombre del puerto de otro programa</translation>
    </message>
    <message>
        <source>--connect given twice</source>
        <translation>--connect indicado dos veces</translation>
    </message>
    <message>
        <source>--port needs an output&apos;s number or name</source>
        <translation>--port necesita el número o el nombre de una salida</translation>
    </message>
    <message>
        <source>--port given twice</source>
        <translation>--port indicado dos veces</translation>
    </message>
    <message>
        <source>more than one file given: %1, %2</source>
        <translation>más de un archivo indicado: %1, %2</translation>
    </message>
    <message>
        <source>--play cannot be combined with --export or --events</source>
        <translation>--play no se puede combinar con --export ni con --events</translation>
    </message>
    <message>
        <source>--port goes with --play</source>
        <translation>--port va con --play</translation>
    </message>
    <message>
        <source>--connect goes with --play --port jack or --port alsa</source>
        <translation>--connect va con --play --port jack o --port alsa</translation>
    </message>
    <message>
        <source>--speed, --length, --tempo and --meter go with --export or --events</source>
        <translation>--speed, --length, --tempo y --meter van con --export o --events</translation>
    </message>
    <message>
        <source>--speed and --length cannot be combined: the length sets the speed</source>
        <translation>--speed y --length no se pueden combinar: la duración fija la velocidad</translation>
    </message>
    <message>
        <source>two files with a recipe given</source>
        <translation>dos archivos con receta indicados</translation>
    </message>
    <message>
        <source>a recipe brings its own settings and data: it cannot be combined with --pi, --data, --numbers or --settings</source>
        <translation>una receta trae sus propios ajustes y datos: no se puede combinar con --pi, --data, --numbers ni --settings</translation>
    </message>
    <message>
        <source>--label goes with --numbers</source>
        <translation>--label va con --numbers</translation>
    </message>
    <message>
        <source>, %1 left</source>
        <translation>, faltan %1</translation>
    </message>
    <message>
        <source>the work was cancelled; nothing written</source>
        <translation>el trabajo se canceló; nada escrito</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>entrada estándar</translation>
    </message>
    <message>
        <source>cannot load the data from %1</source>
        <translation>no se pueden cargar los datos de %1</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>no se puede leer %1</translation>
    </message>
    <message>
        <source>data file %1</source>
        <translation>archivo de datos %1</translation>
    </message>
    <message>
        <source>a setup has at most %1 voices</source>
        <translation>unos ajustes tienen como mucho %1 voces</translation>
    </message>
    <message>
        <source>the setup has one voice</source>
        <translation>los ajustes tienen una voz</translation>
    </message>
    <message>
        <source>the setup has %1 voices</source>
        <translation>los ajustes tienen %1 voces</translation>
    </message>
    <message>
        <source>no speed from 25 % to 400 % makes the range last %1; nothing written</source>
        <translation>ninguna velocidad del 25 % al 400 % hace durar el rango %1; nada escrito</translation>
    </message>
    <message>
        <source>%1 line %2: %3</source>
        <translation>%1 línea %2: %3</translation>
    </message>
    <message>
        <source>warning: %1; the voice is silent</source>
        <translation>aviso: %1; la voz está en silencio</translation>
    </message>
    <message>
        <source>voice %1: </source>
        <translation>voz %1: </translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 filas</translation>
    </message>
    <message>
        <source>%1 symbols</source>
        <translation>%1 símbolos</translation>
    </message>
    <message>
        <source>warning: %1the range starts at %2, past the end of the data (%3)</source>
        <translation>aviso: %1el rango empieza en %2, pasado el final de los datos (%3)</translation>
    </message>
    <message>
        <source>warning: %1the data (%2) end before the range %3; it plays to %4</source>
        <translation>aviso: %1los datos (%2) terminan antes del rango %3; suena hasta %4</translation>
    </message>
    <message>
        <source>exporting position %1 of %2</source>
        <translation>exportando la posición %1 de %2</translation>
    </message>
    <message>
        <source>not enough space for %1</source>
        <translation>no hay espacio suficiente para %1</translation>
    </message>
    <message>
        <source>%1 (--force renders it anyway)</source>
        <translation>%1 (--force lo renderiza de todos modos)</translation>
    </message>
    <message>
        <source>rendering second %1 of %2</source>
        <translation>renderizando el segundo %1 de %2</translation>
    </message>
    <message>
        <source>this build of sonorix makes no videos</source>
        <translation>esta compilación de sonorix no hace vídeos</translation>
    </message>
    <message>
        <source>the range %1 holds no position of the data (%2 symbols); nothing written</source>
        <translation>el rango %1 no contiene ninguna posición de los datos (%2 símbolos); nada escrito</translation>
    </message>
    <message>
        <source>the clip from position %1 starts past the end of the data (%2 symbols); nothing written</source>
        <translation>el fragmento desde la posición %1 empieza pasado el final de los datos (%2 símbolos); nada escrito</translation>
    </message>
    <message>
        <source>the clip of %1 from position %2 is empty: no position from there to the end of the data has a note; nothing written</source>
        <translation>el fragmento de %1 desde la posición %2 está vacío: ninguna posición desde ahí hasta el final de los datos tiene nota; nada escrito</translation>
    </message>
    <message>
        <source>warning: the file carries no recipe: %1</source>
        <translation>aviso: el archivo no lleva receta: %1</translation>
    </message>
    <message>
        <source>stopped by %1; nothing written</source>
        <translation>detenido por %1; nada escrito</translation>
    </message>
    <message>
        <source>stopped by %1</source>
        <translation>detenido por %1</translation>
    </message>
    <message>
        <source>playing position %1 %2</source>
        <translation>tocando la posición %1 %2</translation>
    </message>
    <message>
        <source>Sonorix&apos;s own JACK port cannot work</source>
        <translation>el puerto JACK propio de Sonorix no puede funcionar</translation>
    </message>
    <message>
        <source>no JACK server runs</source>
        <translation>no hay ningún servidor JACK en marcha</translation>
    </message>
    <message>
        <source>Sonorix&apos;s own ALSA port cannot work</source>
        <translation>el puerto ALSA propio de Sonorix no puede funcionar</translation>
    </message>
    <message>
        <source>there is no ALSA sequencer</source>
        <translation>no hay secuenciador ALSA</translation>
    </message>
    <message>
        <source>no MIDI output &quot;%1&quot;</source>
        <translation>no hay salida MIDI «%1»</translation>
    </message>
    <message>
        <source>there is none</source>
        <translation>no hay ninguna</translation>
    </message>
    <message>
        <source>there are %1</source>
        <translation>hay %1</translation>
    </message>
    <message>
        <source>this build of sonorix reads no videos</source>
        <translation>esta compilación de sonorix no lee vídeos</translation>
    </message>
    <message>
        <source>cannot read the recipe of %1</source>
        <translation>no se puede leer la receta de %1</translation>
    </message>
    <message>
        <source>%1 holds no recipe</source>
        <translation>%1 no contiene receta</translation>
    </message>
    <message>
        <source>Sonorix writes one into heard MIDI, audio and video files, not into Export MIDI&apos;s fixed timing</source>
        <translation>Sonorix escribe una en los archivos MIDI tal como suenan, de audio y de vídeo, no en la temporización fija de Exportar MIDI</translation>
    </message>
    <message>
        <source>--threads goes with --export to an audio file or a video</source>
        <translation>--threads va con --export a un archivo de audio o un vídeo</translation>
    </message>
    <message>
        <source>--title goes with --export to a video or a score</source>
        <translation>--title va con --export a un vídeo o una partitura</translation>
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
        <translation>Uso: sonorix [--pi | --data ARCHIVO] [--settings ARCHIVO.314] [--from N] [--to M] [ARCHIVO]
       sonorix --recipe FRAGMENTO [--from N] [--to M] [--seconds S] ...
       sonorix --numbers ARCHIVO.csv [--column C] [--bands N] [--log] [--min X] [--max Y] ...
       sonorix ... --export SALIDA.mid [--timing fixed|heard] [--seconds S]
       sonorix ... --export SALIDA.wav|.flac|.ogg|.opus|.mp3 [--seconds S]
                   [--loudness LUFS|off] [--soundfont ARCHIVO] [--force] [--threads N]
       sonorix ... --export SALIDA.mp4|.webm [--video-size AxA] [--fps N] [--seconds S]
                   [--loudness LUFS|off] [--soundfont ARCHIVO]
       sonorix ... --export SALIDA.musicxml|.mxl|.ly|.pdf [--title T] [--seconds S]
                   [--force]
       sonorix ... --export - --format flac|wav|ogg|opus|mp3|mid
       sonorix ... --events [--seconds S]
       sonorix ... --play [--port N|NOMBRE|jack|alsa [--connect PUERTO]] [--seconds S]
       sonorix ... --export ... | --events ... [--voice N]
       sonorix ... --export ... | --events ... [--speed P | --length L]
                   [--tempo BPM] [--meter N/D]
       sonorix ... [--lang de|fr|es|en] [--theme system|light|dark]
       sonorix --help | --version

Sin --export ni --events se abre la ventana con los archivos cargados.

  --pi               usar pi.dat, instalado con el programa (lo predeterminado
                     para --export y --events)
  --data ARCHIVO     usar cualquier archivo como datos, un símbolo por byte;
                     - lee la entrada estándar
  --settings ARCHIVO cargar un archivo de ajustes .314 (si no, los ajustes
                     de inicio)
  --from N, --to M   las posiciones que tocar, tras leer los ajustes, para
                     cada voz; con --numbers todas las filas por defecto
  --recipe FRAGMENTO lo que hizo FRAGMENTO (un .mid tal como suena, un audio
                     o un vídeo escritos por Sonorix): sus ajustes, sus
                     datos (buscados por su nombre y comprobados por su
                     SHA-256), su rango y su fragmento
  ARCHIVO            un archivo .314 como --settings, un .mid, un audio o un
                     vídeo como --recipe, cualquier otro como --data
  --numbers ARCHIVO  usar una columna de números (CSV, TSV o un número por
                     línea) como datos: cada fila se convierte en el símbolo
                     de la franja en la que cae su número (0-9, a-z, A-Z),
                     una celda vacía o un texto en un espacio
  --column C         la columna por nombre de encabezado o número (por
                     defecto: la primera columna de números, o la de los
                     ajustes); cada --column más añade una voz que lee su
                     columna, con las tablas de la voz 1 en el siguiente
                     canal
  --label L          la columna que rotula cada fila, por nombre o número
                     (por defecto: la primera columna sin números)
  --bands N          cuántas franjas, de 2 a 62 (10 por defecto)
  --log              franjas de proporción igual en vez de ancho igual
  --min X, --max Y   el rango que dividen las franjas (por defecto: el de la
                     columna); los números fuera de él van a las franjas de
                     los extremos
  --export SALIDA.mid
                     escribir el rango como archivo MIDI, sin ventana
  --timing fixed     cada nota 127 ticks a 110 BPM, como Exportar MIDI (por
                     defecto)
  --timing heard     cada nota tan larga como la hace sonar la reproducción
                     (1 tick = 1 ms)
  --export SALIDA.wav
                     renderizar el rango tal como lo toca la reproducción,
                     48 kHz estéreo; también .flac, .ogg (Vorbis), .opus y
                     .mp3
  --export SALIDA.mp4
                     un vídeo del piano roll con el sonido: MP4 (H.264, AAC)
                     o .webm (VP9, Opus); no necesita pantalla
  --video-size AxA   el tamaño de imagen del vídeo (1280x720 por defecto)
  --fps N            los fotogramas por segundo del vídeo (30 por defecto)
  --export SALIDA.musicxml  el rango como partitura, cada símbolo bajo su
                     nota: MusicXML, MusicXML comprimido (.mxl), LilyPond
                     (.ly) o un PDF grabado por LilyPond (el paquete
                     lilypond); más de 100.000 notas piden --force
  --title TEXTO      la cabecera de un vídeo en lugar de los nombres de
                     archivo, o el título de una partitura (por defecto:
                     el nombre de los datos)
  --export -         escribir en la salida estándar, en el --format indicado;
                     los mensajes van a la salida de errores
  --format F         flac, wav, ogg, opus, mp3 o mid, para --export -
  --seconds S        un fragmento: S segundos del tiempo de reproducción
                     desde la primera posición del rango (--from, si no
                     «Note from» de los ajustes), más allá de «Note to» si
                     hace falta, hasta el final de los datos; el audio se
                     desvanece en sus 2 últimos segundos
  --loudness LUFS    normalizar el sonido del audio y del vídeo a esta
                     sonoridad (EBU R128), con pico real de -1 dBTP como
                     mucho; --loudness off conserva el nivel del render
                     (por defecto: -16 para un fragmento, off para todo el
                     rango)
  --soundfont ARCHIVO
                     la SoundFont (.sf2, .sf3) con la que renderizar, o la
                     del sintetizador de la ventana; si no, la de los
                     ajustes, si no, la de General MIDI
  --threads N        renderizar un sonido largo en N hilos (por defecto:
                     uno por núcleo); 1 lo renderiza en uno
  --force            renderizar aunque el archivo quizá no quepa en el
                     espacio libre (sin esto la exportación se detiene)
  --events           imprimir una línea separada por tabuladores por
                     posición; con --numbers una columna de valor da el
                     número de cada fila y una columna de etiquetas su
                     etiqueta;
                     con varias voces una primera columna da la voz y las
                     filas siguen el orden en que suenan las notas
  --play             tocar el rango en directo sin ventana, en el
                     sintetizador integrado; Ctrl+C lo detiene con todas
                     las notas apagadas
  --port N|NOMBRE    --play hacia otra salida MIDI: su número o una parte de
                     su nombre; jack o alsa para el puerto propio de
                     Sonorix, desde el que graban otros programas
  --connect PUERTO   conectar el puerto propio de Sonorix al puerto de otro
                     programa (una parte de su nombre) antes de la primera
                     nota
  --speed P          tocar al P por ciento, de 25 a 400 (100 por defecto, o
                     la de los ajustes): cada duración y cada retardo
  --length L         la velocidad con la que el rango, cada voz, dura L
                     (m:ss o segundos) desde su inicio hasta su última nota
  --tempo BPM        negras por minuto, de 20 a 400: los valores de nota se
                     miden con él, y --timing heard escribe 480 ticks por
                     negra al tempo por la velocidad
  --meter N/D        el compás de --timing heard (4/4, 3/4, 6/8)
  --voice N          solo la voz N de unos ajustes de varias voces
                     (silenciada o no), en su canal y tras su retardo
  --lang L           el idioma de la ventana y de estos mensajes, de, fr,
                     es o en (por defecto: el del sistema)
  --theme T          los colores de la ventana: system, light o dark
  --quiet, -q        sin avisos (líneas de ajustes que no tocan nada, un
                     rango en silencio) ni resumen en la salida de errores

Estado de salida: 0 hecho, 1 fallo (nada escrito; un rango o fragmento
vacío es un fallo), 2 una línea de órdenes no válida, 128 + N detenido por
la señal N (130 SIGINT, 143 SIGTERM, 129 SIGHUP; nada escrito).
</translation>
    </message>
    <message>
        <source>notating position %1 of %2</source>
        <translation>anotando la posición %1 de %2</translation>
    </message>
    <message>
        <source>making second %1 of %2</source>
        <translation>creando el segundo %1 de %2</translation>
    </message>
    <message>
        <source>listing position %1 of %2</source>
        <translation>listando la posición %1 de %2</translation>
    </message>
    <message>
        <source>--control needs shuffle:SEED or random:SEED</source>
        <translation>--control necesita shuffle:SEMILLA o random:SEMILLA</translation>
    </message>
    <message>
        <source>the range holds no position of the data; nothing written</source>
        <translation>el rango no contiene ninguna posición de los datos; no se escribe nada</translation>
    </message>
    <message>
        <source>--abx needs a folder</source>
        <translation>--abx necesita una carpeta</translation>
    </message>
    <message>
        <source>--abx given twice</source>
        <translation>--abx indicado dos veces</translation>
    </message>
    <message>
        <source>--trials needs a whole number from 1 to %1</source>
        <translation>--trials necesita un número entero de 1 a %1</translation>
    </message>
    <message>
        <source>--stats and --describe cannot be combined with each other, --export, --events or --play</source>
        <translation>--stats y --describe no se pueden combinar entre sí ni con --export, --events o --play</translation>
    </message>
    <message>
        <source>--abx cannot be combined with --export, --events, --play, --stats or --describe</source>
        <translation>--abx no se puede combinar con --export, --events, --play, --stats o --describe</translation>
    </message>
    <message>
        <source>--abx needs --control shuffle:SEED or random:SEED</source>
        <translation>--abx necesita --control shuffle:SEMILLA o random:SEMILLA</translation>
    </message>
    <message>
        <source>--trials and --control go with --abx</source>
        <translation>--trials y --control van con --abx</translation>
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
El laboratorio de escucha:
  --stats            mostrar las estadísticas de cada voz en su rango, una
                     línea separada por tabuladores cada una: count SÍMBOLO
                     N; chi2 X df D p P over digits|symbols (frente a
                     cuentas iguales de las diez cifras, o de los símbolos
                     propios del rango); longest_run SÍMBOLO LONGITUD
                     POSICIÓN (la primera de las rachas iguales); pair y
                     triple SÍMBOLOS N PRIMERA, los más repetidos; con
                     varias voces, una primera columna indica la voz
  --describe         mostrar un párrafo breve sobre el rango, para un
                     lector de pantalla o un pie de foto
  --abx CARPETA      escribir una prueba a ciegas: trial-K-A.flac,
                     trial-K-B.flac y trial-K-X.flac por ensayo, y key.tsv
                     (el ensayo, qué letra es X, qué letra son los datos)
  --control C        el control de --abx: shuffle:SEMILLA (los símbolos
                     del fragmento en otro orden) o random:SEMILLA
                     (sacados con sus frecuencias); la misma semilla da los
                     mismos ensayos
  --trials N         cuántos ensayos, de 1 a 1000 (12 por defecto);
                     --seconds da la duración de cada fragmento (8 por
                     defecto)
</translation>
    </message>
    <message>
        <source>cannot write the statistics</source>
        <translation>no se pueden escribir las estadísticas</translation>
    </message>
    <message>
        <source>wrote %1 trials and key.tsv to </source>
        <translation>escritos %1 ensayos y key.tsv en </translation>
    </message>
    <message>
        <source>once</source>
        <translation>una vez</translation>
    </message>
    <message>
        <source>%1 times</source>
        <translation>%1 veces</translation>
    </message>
    <message>
        <source>no</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>one</source>
        <translation>una</translation>
    </message>
    <message>
        <source>two</source>
        <translation>dos</translation>
    </message>
    <message>
        <source>three</source>
        <translation>tres</translation>
    </message>
    <message>
        <source>four</source>
        <translation>cuatro</translation>
    </message>
    <message>
        <source>five</source>
        <translation>cinco</translation>
    </message>
    <message>
        <source>six</source>
        <translation>seis</translation>
    </message>
    <message>
        <source>seven</source>
        <translation>siete</translation>
    </message>
    <message>
        <source>eight</source>
        <translation>ocho</translation>
    </message>
    <message>
        <source>nine</source>
        <translation>nueve</translation>
    </message>
    <message>
        <source>ten</source>
        <translation>diez</translation>
    </message>
    <message>
        <source>eleven</source>
        <translation>once</translation>
    </message>
    <message>
        <source>twelve</source>
        <translation>doce</translation>
    </message>
    <message>
        <source>Voice %1: </source>
        <translation>Voz %1: </translation>
    </message>
    <message>
        <source>an empty range.</source>
        <translation>un rango vacío.</translation>
    </message>
    <message>
        <source>positions %1 to %2 (%3 symbols)</source>
        <translation>posiciones %1 a %2 (%3 símbolos)</translation>
    </message>
    <message>
        <source>, lasts %1</source>
        <translation>, dura %1</translation>
    </message>
    <message>
        <source>%1 distinct symbols: %2.</source>
        <translation>%1 símbolos distintos: %2.</translation>
    </message>
    <message>
        <source> Most common %1 (%2), least common %3 (%4).</source>
        <translation> El más frecuente %1 (%2), el menos frecuente %3 (%4).</translation>
    </message>
    <message>
        <source> Longest run: %1 %2s at position %3.</source>
        <translation> Racha más larga: %1 veces el %2 en la posición %3.</translation>
    </message>
    <message>
        <source> No symbol comes twice in a row.</source>
        <translation> Ningún símbolo aparece dos veces seguidas.</translation>
    </message>
    <message>
        <source> No position has a note.</source>
        <translation> Ninguna posición tiene nota.</translation>
    </message>
    <message>
        <source> Every note is %1.</source>
        <translation> Todas las notas son %1.</translation>
    </message>
    <message>
        <source> Notes from %1 to %2.</source>
        <translation> Notas de %1 a %2.</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>fila %1</translation>
    </message>
    <message>
        <source> Lowest %1, highest %2.</source>
        <translation> Mínimo %1, máximo %2.</translation>
    </message>
    <message>
        <source>the window, videos and live play need %1, which cannot be opened</source>
        <translation>la ventana, los vídeos y la reproducción en directo necesitan %1, que no se puede abrir</translation>
    </message>
    <message>
        <source>this build of sonorix plays nothing live</source>
        <translation>esta compilación de sonorix no reproduce nada en directo</translation>
    </message>
</context>
<context>
    <name>Sonorix</name>
    <message>
        <source>Out of memory</source>
        <translation>Memoria insuficiente</translation>
    </message>
    <message>
        <source>Unexpected error</source>
        <translation>Error inesperado</translation>
    </message>
    <message>
        <source>Note table: one line per symbol, such as 5=A4; symbols without a line are silent.</source>
        <translation>Tabla de notas: una línea por símbolo, como 5=A4; los símbolos sin línea quedan en silencio.</translation>
    </message>
    <message>
        <source>Duration table: how long each symbol&apos;s note sounds, in ms (used when Duration is ticked).</source>
        <translation>Tabla de duraciones: cuánto suena la nota de cada símbolo, en ms (si Duración está marcada).</translation>
    </message>
    <message>
        <source>Instrument table: the General MIDI program 0-127 per symbol (used when Instrument is ticked).</source>
        <translation>Tabla de instrumentos: el programa General MIDI 0-127 de cada símbolo (si Instrumento está marcado).</translation>
    </message>
    <message>
        <source>Volume table: 0-255 per symbol, above 127 sounds as 127 (used when Volume is ticked).</source>
        <translation>Tabla de volúmenes: 0-255 por símbolo, por encima de 127 suena como 127 (si Volumen está marcado).</translation>
    </message>
    <message>
        <source>Take durations from the duration table; unticked, every note lasts Const duration.</source>
        <translation>Tomar las duraciones de la tabla de duraciones; sin marcar, cada nota dura la duración fija.</translation>
    </message>
    <message>
        <source>Take instruments from the instrument table; unticked, every note uses Const instrument.</source>
        <translation>Tomar los instrumentos de la tabla de instrumentos; sin marcar, cada nota usa el instrumento fijo.</translation>
    </message>
    <message>
        <source>Take volumes from the volume table; unticked, every note has Const volume.</source>
        <translation>Tomar los volúmenes de la tabla de volúmenes; sin marcar, cada nota tiene el volumen fijo.</translation>
    </message>
    <message>
        <source>The instrument of every note while Instrument is unticked.</source>
        <translation>El instrumento de cada nota mientras Instrumento está sin marcar.</translation>
    </message>
    <message>
        <source>Play the range again and again until Stop.</source>
        <translation>Tocar el rango una y otra vez hasta Detener.</translation>
    </message>
    <message>
        <source>Const duration: how long every note sounds, in ms, while Duration is unticked.</source>
        <translation>Duración fija: cuánto suena cada nota, en ms, mientras Duración está sin marcar.</translation>
    </message>
    <message>
        <source>Const volume: 0-255 for every note while Volume is unticked; above 127 sounds as 127.</source>
        <translation>Volumen fijo: 0-255 para cada nota mientras Volumen está sin marcar; por encima de 127 suena como 127.</translation>
    </message>
    <message>
        <source>The first position that plays.</source>
        <translation>La primera posición que suena.</translation>
    </message>
    <message>
        <source>The last position that plays (at most the data size).</source>
        <translation>La última posición que suena (como mucho el tamaño de los datos).</translation>
    </message>
    <message>
        <source>Where the durations are read: 1 reads each position&apos;s own symbol, 3 the symbol two further on.</source>
        <translation>Dónde se leen las duraciones: 1 lee el símbolo de la propia posición, 3 el que está dos más allá.</translation>
    </message>
    <message>
        <source>Where the instruments are read: 1 reads each position&apos;s own symbol, 3 the symbol two further on.</source>
        <translation>Dónde se leen los instrumentos: 1 lee el símbolo de la propia posición, 3 el que está dos más allá.</translation>
    </message>
    <message>
        <source>Where the volumes are read: 1 reads each position&apos;s own symbol, 3 the symbol two further on.</source>
        <translation>Dónde se leen los volúmenes: 1 lee el símbolo de la propia posición, 3 el que está dos más allá.</translation>
    </message>
    <message>
        <source>The test note&apos;s MIDI number, 21-108 (A0 to C8).</source>
        <translation>El número MIDI de la nota de prueba, 21-108 (A0 a C8).</translation>
    </message>
    <message>
        <source>The test note&apos;s volume, 0-255.</source>
        <translation>El volumen de la nota de prueba, 0-255.</translation>
    </message>
    <message>
        <source>The test note&apos;s instrument, a General MIDI program 0-127.</source>
        <translation>El instrumento de la nota de prueba, un programa General MIDI 0-127.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Línea %1: %2</translation>
    </message>
    <message>
        <source>Data error</source>
        <translation>Error en los datos</translation>
    </message>
    <message>
        <source>Sonorix</source>
        <translation>Sonorix</translation>
    </message>
    <message>
        <source>Numbers (*.csv *.tsv *.txt)|*.csv;*.tsv;*.txt|All files (*)|*</source>
        <translation>Números (*.csv *.tsv *.txt)|*.csv;*.tsv;*.txt|Todos los archivos (*)|*</translation>
    </message>
    <message>
        <source>Data files (*.dat)|*.dat|Text files (*.txt)|*.txt|All files (*)|*</source>
        <translation>Archivos de datos (*.dat)|*.dat|Archivos de texto (*.txt)|*.txt|Todos los archivos (*)|*</translation>
    </message>
    <message>
        <source>Settings files (*.314)|*.314</source>
        <translation>Archivos de ajustes (*.314)|*.314</translation>
    </message>
    <message>
        <source>Saved </source>
        <translation>Guardado: </translation>
    </message>
    <message>
        <source>Cannot open %1 %2</source>
        <translation>No se puede abrir %1 %2</translation>
    </message>
    <message>
        <source>settings file</source>
        <translation>el archivo de ajustes</translation>
    </message>
    <message>
        <source>Data files (*.dat)|*.dat</source>
        <translation>Archivos de datos (*.dat)|*.dat</translation>
    </message>
    <message>
        <source>Generated </source>
        <translation>Generado: </translation>
    </message>
    <message>
        <source>Drums: no drum at this note</source>
        <translation>Percusión: ningún sonido en esta nota</translation>
    </message>
    <message>
        <source>Drums: %1</source>
        <translation>Percusión: %1</translation>
    </message>
    <message>
        <source>Channel %1 plays drums: the note chooses the drum</source>
        <translation>El canal %1 toca percusión: la nota elige el sonido</translation>
    </message>
    <message>
        <source>Voice %1</source>
        <translation>Voz %1</translation>
    </message>
    <message>
        <source>No note for this symbol: silent</source>
        <translation>Ninguna nota para este símbolo: silencio</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>REPRODUCIENDO</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>PAUSA</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>DETENIDO</translation>
    </message>
    <message>
        <source>Load numbers from %1</source>
        <translation>Cargar números de %1</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Columna %1</translation>
    </message>
    <message>
        <source>Linear (equal widths)</source>
        <translation>Lineal (anchos iguales)</translation>
    </message>
    <message>
        <source>Logarithmic (equal ratios)</source>
        <translation>Logarítmica (proporciones iguales)</translation>
    </message>
    <message>
        <source>&amp;Range of my own:</source>
        <translation>&amp;Rango propio:</translation>
    </message>
    <message>
        <source>Else the bands span the column&apos;s own minimum and maximum</source>
        <translation>Si no, las franjas abarcan el mínimo y el máximo de la columna</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Fila</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Símbolo</translation>
    </message>
    <message>
        <source>&amp;Column:</source>
        <translation>&amp;Columna:</translation>
    </message>
    <message>
        <source>&amp;Bands:</source>
        <translation>&amp;Franjas:</translation>
    </message>
    <message>
        <source>&amp;Scale:</source>
        <translation>&amp;Escala:</translation>
    </message>
    <message>
        <source>to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>The %1 “%2” is not a number</source>
        <translation>El %1 «%2» no es un número</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>mínimo</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>máximo</translation>
    </message>
    <message>
        <source>The file holds no columns</source>
        <translation>El archivo no tiene columnas</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
    <message>
        <source>Cannot load numbers from %1: out of memory</source>
        <translation>No se pueden cargar números de %1: memoria insuficiente</translation>
    </message>
    <message>
        <source>Cannot load numbers from %1: %2</source>
        <translation>No se pueden cargar números de %1: %2</translation>
    </message>
    <message>
        <source>Load &amp;numbers…</source>
        <translation>Cargar &amp;números…</translation>
    </message>
    <message>
        <source>A column of numbers from a CSV file as data, one symbol a row</source>
        <translation>Una columna de números de un archivo CSV como datos, un símbolo por fila</translation>
    </message>
    <message>
        <source>SoundFonts (*.sf2 *.sf3)|*.sf2;*.sf3|All files (*)|*</source>
        <translation>SoundFonts (*.sf2 *.sf3)|*.sf2;*.sf3|Todos los archivos (*)|*</translation>
    </message>
    <message>
        <source>The sound output is connected again</source>
        <translation>La salida de sonido vuelve a estar conectada</translation>
    </message>
    <message>
        <source>No sound: the sound server does not answer</source>
        <translation>Sin sonido: el servidor de sonido no responde</translation>
    </message>
    <message>
        <source>Piano roll</source>
        <translation>Piano roll</translation>
    </message>
    <message>
        <source>Voice %1
</source>
        <translation>Voz %1
</translation>
    </message>
    <message>
        <source>Position %1
Symbol %2</source>
        <translation>Posición %1
Símbolo %2</translation>
    </message>
    <message>
        <source>Every voice moves to position %1</source>
        <translation>Todas las voces pasan a la posición %1</translation>
    </message>
    <message>
        <source>Range moved to %1–%2</source>
        <translation>Rango movido a %1–%2</translation>
    </message>
    <message>
        <source>Go to position:</source>
        <translation>Ir a la posición:</translation>
    </message>
    <message>
        <source>No position %1: the data has positions 1 to %2</source>
        <translation>No hay posición %1: los datos tienen las posiciones 1 a %2</translation>
    </message>
    <message>
        <source>Find symbols:</source>
        <translation>Buscar símbolos:</translation>
    </message>
    <message>
        <source>Symbols must be characters a data file can hold</source>
        <translation>Los símbolos deben ser caracteres que un archivo de datos pueda contener</translation>
    </message>
    <message>
        <source>No symbol to fill the note table with</source>
        <translation>Ningún símbolo con el que llenar la tabla de notas</translation>
    </message>
    <message>
        <source>symbol</source>
        <translation>símbolo</translation>
    </message>
    <message>
        <source>symbols</source>
        <translation>símbolos</translation>
    </message>
    <message>
        <source>Note table: General MIDI drums, %1 · channel %2</source>
        <translation>Tabla de notas: percusión General MIDI, %1 · canal %2</translation>
    </message>
    <message>
        <source>Note table: %1 %2, %3 from %4</source>
        <translation>Tabla de notas: %1 %2, %3 desde %4</translation>
    </message>
    <message>
        <source>Fill from scale</source>
        <translation>Llenar desde escala</translation>
    </message>
    <message>
        <source>General MIDI drums</source>
        <translation>Percusión General MIDI</translation>
    </message>
    <message>
        <source>Symbols to drum sounds (bass drum, snare, hi-hats, toms, cymbals, clap, ...); the voice goes to channel 10</source>
        <translation>Símbolos a sonidos de percusión (bombo, caja, charles, toms, platillos, palmas, ...); la voz pasa al canal 10</translation>
    </message>
    <message>
        <source>The first symbol&apos;s note, or the next one up in the scale (C4 is MIDI note 72 in the tables)</source>
        <translation>La nota del primer símbolo, o la siguiente hacia arriba en la escala (C4 es la nota MIDI 72 en las tablas)</translation>
    </message>
    <message>
        <source>The symbols to map, lowest note first, e.g. 0123456789 or ACGT</source>
        <translation>Los símbolos que asignar, la nota más grave primero, p. ej. 0123456789 o ACGT</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Tonalidad:</translation>
    </message>
    <message>
        <source>&amp;Lowest note:</source>
        <translation>Nota más &amp;grave:</translation>
    </message>
    <message>
        <source>S&amp;ymbols:</source>
        <translation>S&amp;ímbolos:</translation>
    </message>
    <message>
        <source>Info page</source>
        <translation>Página de información</translation>
    </message>
    <message>
        <source>Quick guide</source>
        <translation>Guía rápida</translation>
    </message>
    <message>
        <source>No data loaded: File → Load predefined PI data (Ctrl+Q)</source>
        <translation>No hay datos cargados: Archivo → Cargar datos PI predefinidos (Ctrl+Q)</translation>
    </message>
    <message>
        <source>The range %1–%2 holds no position</source>
        <translation>El rango %1–%2 no contiene ninguna posición</translation>
    </message>
    <message>
        <source>No data loaded</source>
        <translation>No hay datos cargados</translation>
    </message>
    <message>
        <source>Close application?</source>
        <translation>¿Cerrar la aplicación?</translation>
    </message>
    <message>
        <source>Fill from &amp;scale…</source>
        <translation>Llenar desde &amp;escala…</translation>
    </message>
    <message>
        <source>Write the note table from a key and scale</source>
        <translation>Escribir la tabla de notas a partir de una tonalidad y una escala</translation>
    </message>
    <message>
        <source>Scale…</source>
        <translation>Escala…</translation>
    </message>
    <message>
        <source>Write the note table from a key and scale; Ctrl+Z in the table undoes it</source>
        <translation>Escribir la tabla de notas a partir de una tonalidad y una escala; Ctrl+Z en la tabla lo deshace</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Voz</translation>
    </message>
    <message>
        <source>Symbols 0–9, then a–z, then A–Z</source>
        <translation>Símbolos 0–9, luego a–z, luego A–Z</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Cargar ajustes</translation>
    </message>
    <message>
        <source>Preset: %1</source>
        <translation>Preajuste: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Deshacer %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Rehacer %1</translation>
    </message>
    <message>
        <source>Change of the setup</source>
        <translation>Cambio de los ajustes</translation>
    </message>
    <message>
        <source>Change of %1</source>
        <translation>Cambio de %1</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Load numbers</source>
        <translation>Cargar números</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>&amp;Tema</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;Sistema</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Claro</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Oscuro</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no note name: try C4</source>
        <translation>«%1» no es un nombre de nota: pruebe C4</translation>
    </message>
    <message>
        <source>Note names: as stored files</source>
        <translation>Nombres de notas: como los archivos guardados</translation>
    </message>
    <message>
        <source>Note names: scientific, C4 = MIDI 60</source>
        <translation>Nombres de notas: científicos, C4 = MIDI 60</translation>
    </message>
    <message>
        <source>Note names</source>
        <translation>Nombres de notas</translation>
    </message>
    <message>
        <source>C4 here is MIDI 60, middle C</source>
        <translation>Aquí C4 es MIDI 60, el do central</translation>
    </message>
    <message>
        <source>C4 here is MIDI 72; middle C is C3</source>
        <translation>Aquí C4 es MIDI 72; el do central es C3</translation>
    </message>
    <message>
        <source>row</source>
        <translation>fila</translation>
    </message>
    <message>
        <source>rows</source>
        <translation>filas</translation>
    </message>
    <message>
        <source>empty cell</source>
        <translation>celda vacía</translation>
    </message>
    <message>
        <source>empty cells</source>
        <translation>celdas vacías</translation>
    </message>
    <message>
        <source>cell not a number</source>
        <translation>celda sin número</translation>
    </message>
    <message>
        <source>cells not a number</source>
        <translation>celdas sin número</translation>
    </message>
    <message>
        <source>The sound output was lost: the run goes on silently; Play connects again once the sound server is back</source>
        <translation>Se perdió la salida de sonido: la ejecución sigue en silencio; Reproducir vuelve a conectar en cuanto vuelva el servidor de sonido</translation>
    </message>
    <message>
        <source>Sonorix (3.1415926535...) via MIDI v1.0.0<byte value="xd"/>
Copyright (c) 2026 the Sonorix developers<byte value="xd"/>
Listen to the digits of pi.</source>
        <translation>Sonorix (3.1415926535...) vía MIDI v1.0.0<byte value="xd"/>
Copyright (c) 2026 los desarrolladores de Sonorix<byte value="xd"/>
Escuche los dígitos de pi.</translation>
    </message>
    <message>
        <source>Data: %1 symbol</source>
        <translation>Datos: %1 símbolo</translation>
    </message>
    <message>
        <source>Data: %1 symbols</source>
        <translation>Datos: %1 símbolos</translation>
    </message>
    <message>
        <source>%1 distinct</source>
        <translation>%1 distintos</translation>
    </message>
    <message>
        <source>%1 has a note</source>
        <translation>%1 tiene nota</translation>
    </message>
    <message>
        <source>%1 have a note</source>
        <translation>%1 tienen nota</translation>
    </message>
    <message>
        <source>%1 may not fit on its disk: %2.

Render it anyway?</source>
        <translation>%1 quizá no quepa en su disco: %2.

¿Renderizarlo de todos modos?</translation>
    </message>
    <message>
        <source>Rendering %1…</source>
        <translation>Renderizando %1…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Export video</source>
        <translation>Exportar vídeo</translation>
    </message>
    <message>
        <source>Export audio</source>
        <translation>Exportar audio</translation>
    </message>
    <message>
        <source>Rendering %1…
%2 % done, about %3 left</source>
        <translation>Renderizando %1…
%2 % hecho, faltan unos %3</translation>
    </message>
    <message>
        <source>%1 audio</source>
        <translation>Audio %1</translation>
    </message>
    <message>
        <source>MP4 video</source>
        <translation>Vídeo MP4</translation>
    </message>
    <message>
        <source>WebM video</source>
        <translation>Vídeo WebM</translation>
    </message>
    <message>
        <source>Export clip</source>
        <translation>Exportar fragmento</translation>
    </message>
    <message>
        <source>The first position: the roll&apos;s current one, found by Find or clicked</source>
        <translation>La primera posición: la actual del piano roll, hallada con Buscar o pulsada</translation>
    </message>
    <message>
        <source>&amp;Seconds:</source>
        <translation>&amp;Segundos:</translation>
    </message>
    <message>
        <source>Up to &amp;position:</source>
        <translation>Hasta la &amp;posición:</translation>
    </message>
    <message>
        <source>As long as Play takes; the clip runs past &quot;Note to&quot; when it needs to</source>
        <translation>Tanto como dura la reproducción; el fragmento pasa de «Nota hasta» si hace falta</translation>
    </message>
    <message>
        <source>&amp;Normalise loudness (−16 LUFS, peaks at most −1 dBTP)</source>
        <translation>&amp;Normalizar la sonoridad (−16 LUFS, picos como mucho a −1 dBTP)</translation>
    </message>
    <message>
        <source>As loud as music players and sites expect, never clipped</source>
        <translation>Tan alto como esperan los reproductores y los sitios, sin saturar nunca</translation>
    </message>
    <message>
        <source>720 × 1280 (portrait)</source>
        <translation>720 × 1280 (vertical)</translation>
    </message>
    <message>
        <source>1080 × 1920 (portrait)</source>
        <translation>1080 × 1920 (vertical)</translation>
    </message>
    <message>
        <source>720 × 720 (square)</source>
        <translation>720 × 720 (cuadrado)</translation>
    </message>
    <message>
        <source>1080 × 1080 (square)</source>
        <translation>1080 × 1080 (cuadrado)</translation>
    </message>
    <message>
        <source>The data and settings files&apos; names</source>
        <translation>Los nombres de los archivos de datos y de ajustes</translation>
    </message>
    <message>
        <source>The video&apos;s header</source>
        <translation>El título del vídeo</translation>
    </message>
    <message>
        <source>30 frames a second</source>
        <translation>30 fotogramas por segundo</translation>
    </message>
    <message>
        <source>60 frames a second</source>
        <translation>60 fotogramas por segundo</translation>
    </message>
    <message>
        <source>&amp;From position:</source>
        <translation>&amp;Desde la posición:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Duración:</translation>
    </message>
    <message>
        <source>F&amp;ormat:</source>
        <translation>F&amp;ormato:</translation>
    </message>
    <message>
        <source>&amp;Video size:</source>
        <translation>Tamaño del &amp;vídeo:</translation>
    </message>
    <message>
        <source>Frame &amp;rate:</source>
        <translation>&amp;Frecuencia de imagen:</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Título:</translation>
    </message>
    <message>
        <source>Export…</source>
        <translation>Exportar…</translation>
    </message>
    <message>
        <source>Nothing to export from there</source>
        <translation>Nada que exportar desde ahí</translation>
    </message>
    <message>
        <source>MIDI files (*.mid)|*.mid</source>
        <translation>Archivos MIDI (*.mid)|*.mid</translation>
    </message>
    <message>
        <source>ERROR?</source>
        <translation>¿ERROR?</translation>
    </message>
    <message>
        <source>Exported %1 %2 to %3</source>
        <translation>Exportado: %1 %2 a %3</translation>
    </message>
    <message>
        <source>note</source>
        <translation>nota</translation>
    </message>
    <message>
        <source>notes</source>
        <translation>notas</translation>
    </message>
    <message>
        <source>The range %1–%2 holds no position of the data: nothing to export.</source>
        <translation>El rango %1–%2 no contiene ninguna posición de los datos: nada que exportar.</translation>
    </message>
    <message>
        <source>%1 files (*.%2)|*.%2</source>
        <translation>Archivos %1 (*.%2)|*.%2</translation>
    </message>
    <message>
        <source>A video is being exported: wait for it or cancel it.</source>
        <translation>Se está exportando un vídeo: espere a que termine o cancélelo.</translation>
    </message>
    <message>
        <source>Audio is being exported: wait for it or cancel it.</source>
        <translation>Se está exportando audio: espere a que termine o cancélelo.</translation>
    </message>
    <message>
        <source>No position from %1 on has a note: the clip would be empty.</source>
        <translation>Ninguna posición desde %1 tiene nota: el fragmento estaría vacío.</translation>
    </message>
    <message>
        <source>Video export cancelled</source>
        <translation>Exportación de vídeo cancelada</translation>
    </message>
    <message>
        <source>Audio export cancelled</source>
        <translation>Exportación de audio cancelada</translation>
    </message>
    <message>
        <source>Audio exported: silent</source>
        <translation>Audio exportado: en silencio</translation>
    </message>
    <message>
        <source>Warning: no position of %1–%2 has a note; %3 is silent</source>
        <translation>Aviso: ninguna posición de %1–%2 tiene nota; %3 está en silencio</translation>
    </message>
    <message>
        <source>Video exported</source>
        <translation>Vídeo exportado</translation>
    </message>
    <message>
        <source>Audio exported</source>
        <translation>Audio exportado</translation>
    </message>
    <message>
        <source>Const duration: the note value of every note (1/4, 1/8, 3/8), while Duration is unticked.</source>
        <translation>Duración constante: el valor de nota de cada nota (1/4, 1/8, 3/8), mientras Duración no esté marcada.</translation>
    </message>
    <message>
        <source>Quarter notes a minute, 20 to 400: note values are timed by it, and the roll counts bars.</source>
        <translation>Negras por minuto, de 20 a 400: los valores de nota se miden con él, y el piano roll cuenta compases.</translation>
    </message>
    <message>
        <source>The time signature with a tempo: 4/4, 3/4, 6/8; empty counts 4/4.</source>
        <translation>El compás con un tempo: 4/4, 3/4, 6/8; vacío cuenta 4/4.</translation>
    </message>
    <message>
        <source>Files made by Sonorix (*.mid *.flac *.wav *.ogg *.opus *.mp3 *.mp4 *.webm)|*.mid;*.flac;*.wav;*.ogg;*.opus;*.mp3;*.mp4;*.webm|All files (*)|*</source>
        <translation>Archivos creados por Sonorix (*.mid *.flac *.wav *.ogg *.opus *.mp3 *.mp4 *.webm)|*.mid;*.flac;*.wav;*.ogg;*.opus;*.mp3;*.mp4;*.webm|Todos los archivos (*)|*</translation>
    </message>
    <message>
        <source>Data of %1 (%1)|%1|All files (*)|*</source>
        <translation>Datos de %1 (%1)|%1|Todos los archivos (*)|*</translation>
    </message>
    <message>
        <source>data file %1 is not the one the recipe was made with</source>
        <translation>el archivo de datos %1 no es aquel con el que se hizo la receta</translation>
    </message>
    <message>
        <source>its size or SHA-256 differs from the recipe&apos;s %1</source>
        <translation>su tamaño o su SHA-256 difiere del de la receta (%1)</translation>
    </message>
    <message>
        <source>Open recipe</source>
        <translation>Abrir receta</translation>
    </message>
    <message>
        <source>Opened the recipe of </source>
        <translation>Receta abierta: </translation>
    </message>
    <message>
        <source>%1 (no numbers)</source>
        <translation>%1 (sin números)</translation>
    </message>
    <message>
        <source>Also as voices</source>
        <translation>También como voces</translation>
    </message>
    <message>
        <source>Each column ticked plays as a voice of its own, with the same tables, on the next free channel</source>
        <translation>Cada columna marcada suena como una voz propia, con las mismas tablas, en el siguiente canal libre</translation>
    </message>
    <message>
        <source>&amp;Also as voices:</source>
        <translation>&amp;También como voces:</translation>
    </message>
    <message>
        <source>%1. The SoundFont before it stays in use.</source>
        <translation>%1. La SoundFont anterior sigue en uso.</translation>
    </message>
    <message>
        <source>, number %1</source>
        <translation>, número %1</translation>
    </message>
    <message>
        <source>Note %1</source>
        <translation>Nota %1</translation>
    </message>
    <message>
        <source>Drum %1</source>
        <translation>Percusión %1</translation>
    </message>
    <message>
        <source>Instrument %1
Duration %2 ms
Volume %3</source>
        <translation>Instrumento %1
Duración %2 ms
Volumen %3</translation>
    </message>
    <message>
        <source>No note</source>
        <translation>Sin nota</translation>
    </message>
    <message>
        <source>Row %1</source>
        <translation>Fila %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not found</source>
        <translation>«%1» no encontrado</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at %2 (from the start again)</source>
        <translation>«%1» en %2 (de nuevo desde el principio)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; at %2</source>
        <translation>«%1» en %2</translation>
    </message>
    <message>
        <source>left out: %1</source>
        <translation>omitidos: %1</translation>
    </message>
    <message>
        <source>Voice %1: </source>
        <translation>Voz %1: </translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 filas</translation>
    </message>
    <message>
        <source>%1 symbols</source>
        <translation>%1 símbolos</translation>
    </message>
    <message>
        <source>the range starts at %1, past the end of the data (%2)</source>
        <translation>el rango empieza en %1, pasado el final de los datos (%2)</translation>
    </message>
    <message>
        <source>the data (%1) end before the range %2–%3; it plays to %4</source>
        <translation>los datos (%1) terminan antes del rango %2–%3; suena hasta %4</translation>
    </message>
    <message>
        <source>%1 %2, all in the range</source>
        <translation>%1 %2, todas en el rango</translation>
    </message>
    <message>
        <source>Length of the range (m:ss or seconds):</source>
        <translation>Duración del rango (m:ss o segundos):</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no length: type minutes and seconds (1:30) or seconds (90).</source>
        <translation>«%1» no es una duración: escriba minutos y segundos (1:30) o segundos (90).</translation>
    </message>
    <message>
        <source>No speed from 25 % to 400 % makes the range last %1.</source>
        <translation>Ninguna velocidad del 25 % al 400 % hace durar el rango %1.</translation>
    </message>
    <message>
        <source>Speed %1 %: the range lasts %2</source>
        <translation>Velocidad %1 %: el rango dura %2</translation>
    </message>
    <message>
        <source>Position %1 of %2</source>
        <translation>Posición %1 de %2</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>MusicXML files (*.musicxml)|*.musicxml|Compressed MusicXML files (*.mxl)|*.mxl|LilyPond files (*.ly)|*.ly|PDF files (*.pdf)|*.pdf</source>
        <translation>Archivos MusicXML (*.musicxml)|*.musicxml|Archivos MusicXML comprimidos (*.mxl)|*.mxl|Archivos LilyPond (*.ly)|*.ly|Archivos PDF (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>A score is written as .musicxml, .mxl, .ly or .pdf.</source>
        <translation>Una partitura se escribe como .musicxml, .mxl, .ly o .pdf.</translation>
    </message>
    <message>
        <source>Making a PDF needs LilyPond: install the package lilypond.</source>
        <translation>Para crear un PDF hace falta LilyPond: instale el paquete lilypond.</translation>
    </message>
    <message>
        <source>The range holds up to %1 notes, more than a notation program opens well. Export the score anyway?</source>
        <translation>El rango tiene hasta %1 notas, más de las que un programa de notación abre con soltura. ¿Exportar la partitura de todos modos?</translation>
    </message>
    <message>
        <source>Export score</source>
        <translation>Exportar partitura</translation>
    </message>
    <message>
        <source>Score export cancelled</source>
        <translation>Exportación de la partitura cancelada</translation>
    </message>
    <message>
        <source>Score exported</source>
        <translation>Partitura exportada</translation>
    </message>
    <message>
        <source>Score exported: %1</source>
        <translation>Partitura exportada: %1</translation>
    </message>
    <message>
        <source>%1 notes written to %2</source>
        <translation>%1 notas escritas en %2</translation>
    </message>
    <message>
        <source>The range holds no position of the data.</source>
        <translation>El rango no contiene ninguna posición de los datos.</translation>
    </message>
    <message>
        <source>Positions %1 to %2: %3 symbols</source>
        <translation>Posiciones %1 a %2: %3 símbolos</translation>
    </message>
    <message>
        <source>χ² over the ten digits: %1, %2 degrees of freedom, p = %3</source>
        <translation>χ² sobre las diez cifras: %1, %2 grados de libertad, p = %3</translation>
    </message>
    <message>
        <source>χ² over the range&apos;s symbols: %1, %2 degrees of freedom, p = %3</source>
        <translation>χ² sobre los símbolos del rango: %1, %2 grados de libertad, p = %3</translation>
    </message>
    <message>
        <source>Longest run: %1 × %2 at position %3</source>
        <translation>Racha más larga: %1 × %2 en la posición %3</translation>
    </message>
    <message>
        <source>Most repeated pairs:</source>
        <translation>Pares más repetidos:</translation>
    </message>
    <message>
        <source>Most repeated triples:</source>
        <translation>Tríos más repetidos:</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>&amp;Describe</source>
        <translation>&amp;Describir</translation>
    </message>
    <message>
        <source>A short paragraph of the range, for a screen reader or a caption</source>
        <translation>Un párrafo breve sobre el rango, para un lector de pantalla o un pie de foto</translation>
    </message>
    <message>
        <source>No symbol comes twice in a row in the range</source>
        <translation>En el rango ningún símbolo aparece dos veces seguidas</translation>
    </message>
    <message>
        <source>The three symbols from here do not come again in the range</source>
        <translation>Los tres símbolos desde aquí no vuelven a aparecer en el rango</translation>
    </message>
    <message>
        <source>No numbers are loaded</source>
        <translation>No hay números cargados</translation>
    </message>
    <message>
        <source>Voice 1 reads no numbers in its range</source>
        <translation>La voz 1 no lee números en su rango</translation>
    </message>
    <message>
        <source>No row of the range holds a number</source>
        <translation>Ninguna fila del rango contiene un número</translation>
    </message>
    <message>
        <source>No other row of the range holds the lowest number</source>
        <translation>Ninguna otra fila del rango contiene el número más bajo</translation>
    </message>
    <message>
        <source>No other row of the range holds the highest number</source>
        <translation>Ninguna otra fila del rango contiene el número más alto</translation>
    </message>
    <message>
        <source>Left and Right step one position and sound it, Home and End go to the ends of the range, Space pauses the run or goes on with it. R jumps to the next longest run, T to where the three symbols from the position come again, N to the lowest and M to the highest number of the range.</source>
        <translation>Izquierda y Derecha avanzan una posición y la hacen sonar, Inicio y Fin van a los extremos del rango, Espacio pausa la reproducción o la reanuda. R salta a la siguiente racha más larga, T adonde los tres símbolos desde la posición vuelven a aparecer, N al número más bajo y M al más alto del rango.</translation>
    </message>
    <message>
        <source>%1 of %2 right: %3; enough to tell them apart at 5 %</source>
        <translation>%1 de %2 aciertos: %3; suficiente para distinguirlos al 5 %</translation>
    </message>
    <message>
        <source>%1 of %2 right: %3; not enough to tell them apart at 5 %</source>
        <translation>%1 de %2 aciertos: %3; no basta para distinguirlos al 5 %</translation>
    </message>
    <message>
        <source>Listening test</source>
        <translation>Prueba de escucha</translation>
    </message>
    <message>
        <source>Shuffled data</source>
        <translation>Datos barajados</translation>
    </message>
    <message>
        <source>Random with the data&apos;s frequencies</source>
        <translation>Aleatorio con las frecuencias de los datos</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Control:</source>
        <translation>&amp;Control:</translation>
    </message>
    <message>
        <source>S&amp;eed:</source>
        <translation>S&amp;emilla:</translation>
    </message>
    <message>
        <source>&amp;Trials:</source>
        <translation>&amp;Ensayos:</translation>
    </message>
    <message>
        <source>Seco&amp;nds a clip:</source>
        <translation>Segu&amp;ndos por fragmento:</translation>
    </message>
    <message>
        <source>&amp;Start (Space)</source>
        <translation>&amp;Iniciar (Espacio)</translation>
    </message>
    <message>
        <source>Hear A again (1)</source>
        <translation>Oír A de nuevo (1)</translation>
    </message>
    <message>
        <source>Hear B again (2)</source>
        <translation>Oír B de nuevo (2)</translation>
    </message>
    <message>
        <source>Hear X again (3)</source>
        <translation>Oír X de nuevo (3)</translation>
    </message>
    <message>
        <source>X is A (A)</source>
        <translation>X es A (A)</translation>
    </message>
    <message>
        <source>X is B (B)</source>
        <translation>X es B (B)</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Sa&amp;ve answers… (Ctrl+S)</source>
        <translation>&amp;Guardar respuestas… (Ctrl+S)</translation>
    </message>
    <message>
        <source>Choose the control, then Space starts: each trial plays A, B and X from one place; A and B are the data and the control in some order, X is one of them</source>
        <translation>Elija el control; Espacio inicia: cada ensayo toca A, B y X desde un mismo lugar; A y B son los datos y el control en algún orden, X es uno de ellos</translation>
    </message>
    <message>
        <source>Trial %1 of %2</source>
        <translation>Ensayo %1 de %2</translation>
    </message>
    <message>
        <source>The seed must be a whole number from 0 to 18446744073709551615</source>
        <translation>La semilla debe ser un número entero de 0 a 18446744073709551615</translation>
    </message>
    <message>
        <source>Every voice is muted: nothing to listen to</source>
        <translation>Todas las voces están silenciadas: nada que escuchar</translation>
    </message>
    <message>
        <source>The range holds no position of the data</source>
        <translation>El rango no contiene ninguna posición de los datos</translation>
    </message>
    <message>
        <source>playing A</source>
        <translation>suena A</translation>
    </message>
    <message>
        <source>playing B</source>
        <translation>suena B</translation>
    </message>
    <message>
        <source>playing X</source>
        <translation>suena X</translation>
    </message>
    <message>
        <source>is X A or B? Keys A and B answer; 1, 2 and 3 play A, B and X again</source>
        <translation>¿X es A o B? Las teclas A y B responden; 1, 2 y 3 vuelven a tocar A, B y X</translation>
    </message>
    <message>
        <source>listen to X first</source>
        <translation>escuche X primero</translation>
    </message>
    <message>
        <source>Answered: X is A.</source>
        <translation>Respondido: X es A.</translation>
    </message>
    <message>
        <source>Answered: X is B.</source>
        <translation>Respondido: X es B.</translation>
    </message>
    <message>
        <source>Trial %1: the data was %2, X was %3, answered %4: %5</source>
        <translation>Ensayo %1: los datos eran %2, X era %3, respuesta %4: %5</translation>
    </message>
    <message>
        <source>right</source>
        <translation>acierto</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>fallo</translation>
    </message>
    <message>
        <source>The key is below; Space starts a new test</source>
        <translation>La clave está debajo; Espacio inicia una nueva prueba</translation>
    </message>
    <message>
        <source>Tab-separated values (*.tsv)</source>
        <translation>Valores separados por tabuladores (*.tsv)</translation>
    </message>
    <message>
        <source>Answers saved to %1</source>
        <translation>Respuestas guardadas en %1</translation>
    </message>
    <message>
        <source>&amp;Listening test…</source>
        <translation>Prueba de &amp;escucha…</translation>
    </message>
    <message>
        <source>A blind ABX test: can you tell the data from a control?</source>
        <translation>Una prueba ABX a ciegas: ¿distingue los datos de un control?</translation>
    </message>
    <message>
        <source>3 plays X; then keys A and B answer</source>
        <translation>3 toca X; después responden las teclas A y B</translation>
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
        <translation>Controles principales</translation>
    </message>
    <message>
        <source>The voice shown: its tables, switches, constants and ranges</source>
        <translation>La voz mostrada: sus tablas, interruptores, constantes y rangos</translation>
    </message>
    <message>
        <source>Voice shown</source>
        <translation>Voz mostrada</translation>
    </message>
    <message>
        <source>Add voice</source>
        <translation>Añadir voz</translation>
    </message>
    <message>
        <source>Add a voice that reads the same data in its own way, up to 16, each on a channel of its own</source>
        <translation>Añadir una voz que lee los mismos datos a su manera, hasta 16, cada una en su propio canal</translation>
    </message>
    <message>
        <source>Remove voice</source>
        <translation>Quitar voz</translation>
    </message>
    <message>
        <source>Remove the voice shown</source>
        <translation>Quitar la voz mostrada</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>MIDI channel of the voice shown; 10 plays General MIDI drums</source>
        <translation>Canal MIDI de la voz mostrada; el 10 toca percusión General MIDI</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>Pan of the voice shown: 0 left, 64 centre, 127 right</source>
        <translation>Panorama de la voz mostrada: 0 izquierda, 64 centro, 127 derecha</translation>
    </message>
    <message>
        <source>Delay ms</source>
        <translation>Retardo ms</translation>
    </message>
    <message>
        <source>How long the voice shown waits before its first position</source>
        <translation>Cuánto espera la voz mostrada antes de su primera posición</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>The voice shown is not heard</source>
        <translation>La voz mostrada no se oye</translation>
    </message>
    <message>
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message>
        <source>Only soloed voices are heard</source>
        <translation>Solo se oyen las voces en solo</translation>
    </message>
    <message>
        <source>Mapping</source>
        <translation>Asignación</translation>
    </message>
    <message>
        <source>Note code</source>
        <translation>Código de nota</translation>
    </message>
    <message>
        <source>Duration code</source>
        <translation>Código de duración</translation>
    </message>
    <message>
        <source>Instr. code</source>
        <translation>Código de instr.</translation>
    </message>
    <message>
        <source>Volume code</source>
        <translation>Código de volumen</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Duración</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Instrumento</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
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
        <translation>Duración fija</translation>
    </message>
    <message>
        <source>Const volume</source>
        <translation>Volumen fijo</translation>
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
        <translation>Instrumento fijo</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Bucle</translation>
    </message>
    <message>
        <source>Ranges</source>
        <translation>Rangos</translation>
    </message>
    <message>
        <source>Note from - to</source>
        <translation>Nota desde - hasta</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Note to</source>
        <translation>Nota hasta</translation>
    </message>
    <message>
        <source>500</source>
        <translation>500</translation>
    </message>
    <message>
        <source>Duration from</source>
        <translation>Duración desde</translation>
    </message>
    <message>
        <source>Instrum. from</source>
        <translation>Instrum. desde</translation>
    </message>
    <message>
        <source>Volume from</source>
        <translation>Volumen desde</translation>
    </message>
    <message>
        <source>Sonorix picture</source>
        <translation>Imagen de Sonorix</translation>
    </message>
    <message>
        <source>Data info</source>
        <translation>Información de datos</translation>
    </message>
    <message>
        <source>Data file:</source>
        <translation>Archivo de datos:</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Data size:</source>
        <translation>Tamaño de datos:</translation>
    </message>
    <message>
        <source>Visualisation</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Herramientas</translation>
    </message>
    <message>
        <source>Test MIDI play</source>
        <translation>Prueba de reproducción MIDI</translation>
    </message>
    <message>
        <source>Note (21-108):</source>
        <translation>Nota (21-108):</translation>
    </message>
    <message>
        <source>60</source>
        <translation>60</translation>
    </message>
    <message>
        <source>Base: 60 = C4</source>
        <translation>Base: 60 = C4</translation>
    </message>
    <message>
        <source>Volume (0-255):</source>
        <translation>Volumen (0-255):</translation>
    </message>
    <message>
        <source>255</source>
        <translation>255</translation>
    </message>
    <message>
        <source>Instrument (0-127):</source>
        <translation>Instrumento (0-127):</translation>
    </message>
    <message>
        <source>Test play</source>
        <translation>Tocar prueba</translation>
    </message>
    <message>
        <source>Generate random data</source>
        <translation>Generar datos aleatorios</translation>
    </message>
    <message>
        <source>Data count:</source>
        <translation>Cantidad de datos:</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>Min value:</source>
        <translation>Valor mínimo:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Max value:</source>
        <translation>Valor máximo:</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Numeric (0-9)</source>
        <translation>Numérico (0-9)</translation>
    </message>
    <message>
        <source>ASCII range</source>
        <translation>Rango ASCII</translation>
    </message>
    <message>
        <source>From user-def ASCII subset</source>
        <translation>Desde un subconjunto ASCII propio</translation>
    </message>
    <message>
        <source>Generate and save</source>
        <translation>Generar y guardar</translation>
    </message>
    <message>
        <source>User-def subset:</source>
        <translation>Subconjunto propio:</translation>
    </message>
    <message>
        <source>.-</source>
        <translation>.-</translation>
    </message>
    <message>
        <source>Midi devices</source>
        <translation>Dispositivos MIDI</translation>
    </message>
    <message>
        <source>Current MIDI device:</source>
        <translation>Dispositivo MIDI actual:</translation>
    </message>
    <message>
        <source>SoundFont:</source>
        <translation>SoundFont:</translation>
    </message>
    <message>
        <source>The SoundFont of the built-in synthesizer and of audio exports; empty for the General MIDI one</source>
        <translation>La SoundFont del sintetizador integrado y de las exportaciones de audio; vacío para la de General MIDI</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Choose a SoundFont (.sf2, .sf3)</source>
        <translation>Elegir una SoundFont (.sf2, .sf3)</translation>
    </message>
    <message>
        <source>Choose SoundFont</source>
        <translation>Elegir SoundFont</translation>
    </message>
    <message>
        <source>Misc info</source>
        <translation>Información diversa</translation>
    </message>
    <message>
        <source>The idea</source>
        <translation>La idea</translation>
    </message>
    <message>
        <source>MIDI tech</source>
        <translation>Técnica MIDI</translation>
    </message>
    <message>
        <source>Useful links</source>
        <translation>Enlaces útiles</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Preajustes</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Load predefined PI data</source>
        <translation>Cargar datos PI predefinidos</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Load any data</source>
        <translation>Cargar cualquier dato</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close application</source>
        <translation>Cerrar la aplicación</translation>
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
        <translation>Detener</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Export MIDI</source>
        <translation>Exportar MIDI</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Export audio…</source>
        <translation>Exportar audio…</translation>
    </message>
    <message>
        <source>Export audio: the range as Play sounds it, as WAV, FLAC, Ogg Vorbis, Opus or MP3</source>
        <translation>Exportar audio: el rango tal como lo toca la reproducción, en WAV, FLAC, Ogg Vorbis, Opus o MP3</translation>
    </message>
    <message>
        <source>Render the range as Play sounds it into an audio file, faster than real time</source>
        <translation>Renderizar el rango tal como lo toca la reproducción en un archivo de audio, más rápido que en tiempo real</translation>
    </message>
    <message>
        <source>Ctrl+Alt+E</source>
        <translation>Ctrl+Alt+E</translation>
    </message>
    <message>
        <source>Export clip…</source>
        <translation>Exportar fragmento…</translation>
    </message>
    <message>
        <source>Export clip: from the roll&apos;s current position for a number of seconds, loud enough to share</source>
        <translation>Exportar fragmento: desde la posición actual del rollo durante unos segundos, con volumen suficiente para compartir</translation>
    </message>
    <message>
        <source>Render a clip from the current position (found or clicked), faded out at its end and normalised in loudness</source>
        <translation>Renderizar un fragmento desde la posición actual (encontrada o pulsada), con fundido al final y sonoridad normalizada</translation>
    </message>
    <message>
        <source>Ctrl+Alt+C</source>
        <translation>Ctrl+Alt+C</translation>
    </message>
    <message>
        <source>Export MIDI as heard…</source>
        <translation>Exportar MIDI tal como suena…</translation>
    </message>
    <message>
        <source>Export MIDI as heard: every note as long as Play sounds it</source>
        <translation>Exportar MIDI tal como suena: cada nota tan larga como la hace sonar la reproducción</translation>
    </message>
    <message>
        <source>Export the range as Play sounds it: every note its own duration, 1 tick = 1 ms</source>
        <translation>Exportar el rango tal como lo toca la reproducción: cada nota con su propia duración, 1 tick = 1 ms</translation>
    </message>
    <message>
        <source>Ctrl+Shift+E</source>
        <translation>Ctrl+Shift+E</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Pause: hold the run at its position; again to go on</source>
        <translation>Pausa: detener la ejecución en su posición; otra vez para seguir</translation>
    </message>
    <message>
        <source>Ctrl+Space</source>
        <translation>Ctrl+Space</translation>
    </message>
    <message>
        <source>Go to position…</source>
        <translation>Ir a la posición…</translation>
    </message>
    <message>
        <source>Go to a position of the data</source>
        <translation>Ir a una posición de los datos</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>Find in data…</source>
        <translation>Buscar en los datos…</translation>
    </message>
    <message>
        <source>Find a string of symbols in the data</source>
        <translation>Buscar una secuencia de símbolos en los datos</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Buscar siguiente</translation>
    </message>
    <message>
        <source>Find the next occurrence</source>
        <translation>Buscar la siguiente aparición</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Load settings</source>
        <translation>Cargar ajustes</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Save settings</source>
        <translation>Guardar ajustes</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Duplicate voice</source>
        <translation>Duplicar voz</translation>
    </message>
    <message>
        <source>Add a copy of the voice shown, its tables and source, on the next free channel</source>
        <translation>Añadir una copia de la voz mostrada, con sus tablas y su fuente, en el siguiente canal libre</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>What the voice shown reads: the data (empty), column:NAME of the numbers loaded, file:PATH, shuffle:SEED or random:SEED</source>
        <translation>Lo que lee la voz mostrada: los datos (vacío), column:NOMBRE de los números cargados, file:RUTA, shuffle:SEMILLA o random:SEMILLA</translation>
    </message>
    <message>
        <source>Duration unit</source>
        <translation>Unidad de duración</translation>
    </message>
    <message>
        <source>Whether the voice&apos;s durations are ms or note values (1/4, 1/8, 3/8, 1/12)</source>
        <translation>Si las duraciones de la voz están en ms o en valores de nota (1/4, 1/8, 3/8, 1/12)</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>note values</source>
        <translation>valores de nota</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>How fast every duration and delay is heard, in percent</source>
        <translation>A qué velocidad se oye cada duración y cada retardo, en porcentaje</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Tempo, meter</source>
        <translation>Tempo, compás</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Quarter notes a minute, 20 to 400; empty for none</source>
        <translation>Negras por minuto, de 20 a 400; vacío para ninguno</translation>
    </message>
    <message>
        <source>Meter</source>
        <translation>Compás</translation>
    </message>
    <message>
        <source>The time signature with a tempo, such as 4/4, 3/4 or 6/8; empty for 4/4</source>
        <translation>El compás con un tempo, como 4/4, 3/4 o 6/8; vacío para 4/4</translation>
    </message>
    <message>
        <source>Fit to length…</source>
        <translation>Ajustar a una duración…</translation>
    </message>
    <message>
        <source>Set the speed so that the range lasts a length</source>
        <translation>Fijar la velocidad para que el rango dure una duración dada</translation>
    </message>
    <message>
        <source>Open recipe...</source>
        <translation>Abrir receta...</translation>
    </message>
    <message>
        <source>Open the setup and data a file Sonorix made was made of</source>
        <translation>Abrir los ajustes y los datos de los que se hizo un archivo creado por Sonorix</translation>
    </message>
    <message>
        <source>Export score…</source>
        <translation>Exportar partitura…</translation>
    </message>
    <message>
        <source>Export score: the range as sheet music, each symbol under its note, as MusicXML, LilyPond or PDF</source>
        <translation>Exportar partitura: el rango como partitura, cada símbolo bajo su nota, en MusicXML, LilyPond o PDF</translation>
    </message>
    <message>
        <source>Write the range as sheet music: MusicXML (plain or compressed), LilyPond, or a PDF engraved by LilyPond</source>
        <translation>Escribir el rango como partitura: MusicXML (simple o comprimido), LilyPond, o un PDF grabado por LilyPond</translation>
    </message>
</context>
</TS>

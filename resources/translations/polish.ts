<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>AddMachinePage</name>
    <message>
        <source>Add machine</source>
        <translation>Dodaj maszynę</translation>
    </message>
    <message>
        <source>Complete the empty fields</source>
        <translation>Uzupełnij puste pola</translation>
    </message>
    <message>
        <source>An error occurred while saving the file</source>
        <translation>Wystąpił błąd podczas zapisywania pliku</translation>
    </message>
    <message>
        <source>The welder has been added to the list</source>
        <translation>Zgrzewarka została dodana do listy</translation>
    </message>
    <message>
        <source>The welder is already on the list</source>
        <translation>Zgrzewarka znajduje się obecnie na liście</translation>
    </message>
    <message>
        <source>Welder type</source>
        <translation>Rodzaj zgrzewarki</translation>
    </message>
    <message>
        <source>Machine type</source>
        <translation>Typ maszyny</translation>
    </message>
    <message>
        <source>Type machine type</source>
        <translation>Wpisz typ maszyny</translation>
    </message>
    <message>
        <source>Machine number</source>
        <translation>Numer maszyny</translation>
    </message>
    <message>
        <source>Type machine nr</source>
        <translation>Wpisz numer maszyny</translation>
    </message>
    <message>
        <source>Configuration number</source>
        <translation>Numer konfiguracyjny</translation>
    </message>
    <message>
        <source>Type config nr</source>
        <translation>Wpisz numer konfiguracyjny</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Dodaj</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Cancelled; the welder was not added</source>
        <translation>Anulowano; zgrzewarki nie dodano</translation>
    </message>
    <message>
        <source>Not stored</source>
        <translation>Nie zapisano</translation>
    </message>
</context>
<context>
    <name>ButtWeldPage</name>
    <message>
        <source>Weld nr</source>
        <translation>Zgrzew nr</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>No GPS data</source>
        <translation>Brak danych GPS</translation>
    </message>
    <message>
        <source>No Internet connection</source>
        <translation>Brak połączenia z Internetem</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Spróbuj ponownie</translation>
    </message>
    <message>
        <source>Report creating</source>
        <translation>Tworzenie raportu</translation>
    </message>
    <message>
        <source>Creating report...</source>
        <translation>Tworzenie raportu...</translation>
    </message>
    <message>
        <source>No description for this error number</source>
        <translation>Brak opisu tego numeru błędu</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Error nr</source>
        <translation>Numer błędu</translation>
    </message>
    <message>
        <source>Investor</source>
        <translation>Inwestor</translation>
    </message>
    <message>
        <source>Contractor</source>
        <translation>Wykonawca</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Construction</source>
        <translation>Budowa</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Materiał</translation>
    </message>
    <message>
        <source>Weld. angle</source>
        <translation>Kąt zgrzewania</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Średnica</translation>
    </message>
    <message>
        <source>[mm]</source>
        <translation>[mm]</translation>
    </message>
    <message>
        <source>Amb. temp.</source>
        <translation>Temp. otocz.</translation>
    </message>
    <message>
        <source>[°C]</source>
        <translation>[°C]</translation>
    </message>
    <message>
        <source>SDR</source>
        <translation>SDR</translation>
    </message>
    <message>
        <source>Wall thick.</source>
        <translation>Grub. ścian.</translation>
    </message>
    <message>
        <source>Ruller</source>
        <translation>Liniał</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Włączony</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Wyłączony</translation>
    </message>
    <message>
        <source>Unit press.</source>
        <translation>Doc. jedn.</translation>
    </message>
    <message>
        <source>[N/mm^2]</source>
        <translation>[N/mm^2]</translation>
    </message>
    <message>
        <source>Drag press.</source>
        <translation>Ciśn. pos.</translation>
    </message>
    <message>
        <source>[bar]</source>
        <translation>[bar]</translation>
    </message>
    <message>
        <source>Mill press.</source>
        <translation>Ciśn. strug.</translation>
    </message>
    <message>
        <source>Req. heat. pl. temp.</source>
        <translation>Wym. temp. pł.</translation>
    </message>
    <message>
        <source>Heat pl. temp.</source>
        <translation>Temp. pł.</translation>
    </message>
    <message>
        <source>Req. align. press.</source>
        <translation>Wym. ciśn. równ.</translation>
    </message>
    <message>
        <source>Align. press.</source>
        <translation>Ciśn. równ.</translation>
    </message>
    <message>
        <source>Align. time</source>
        <translation>Czas równ.</translation>
    </message>
    <message>
        <source>[s]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <source>Heat-up press.</source>
        <translation>Ciśn. dogrz.</translation>
    </message>
    <message>
        <source>Req. heat-up time</source>
        <translation>Wym. czas dogrz.</translation>
    </message>
    <message>
        <source>Heat-up time</source>
        <translation>Czas dogrz.</translation>
    </message>
    <message>
        <source>Max. changeov. time</source>
        <translation>Maks. czas przest.</translation>
    </message>
    <message>
        <source>Changeov. time</source>
        <translation>Czas przest.</translation>
    </message>
    <message>
        <source>Max. join. time</source>
        <translation>Maks. czas łącz.</translation>
    </message>
    <message>
        <source>Join. time</source>
        <translation>Czas łącz.</translation>
    </message>
    <message>
        <source>Req. cool. press.</source>
        <translation>Wym. ciśn. studz.</translation>
    </message>
    <message>
        <source>Cool. press.</source>
        <translation>Ciśn. studz.</translation>
    </message>
    <message>
        <source>Req. cool. time</source>
        <translation>Wym. czas studz.</translation>
    </message>
    <message>
        <source>[min]</source>
        <translation>[min]</translation>
    </message>
    <message>
        <source>Cool. time</source>
        <translation>Czas studz.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Use the machine files of DIR instead of the program&apos;s store.</source>
        <translation>Użyj plików maszyn z folderu DIR zamiast magazynu programu.</translation>
    </message>
    <message>
        <source>Language of texts and captions: en or pl (default: the window&apos;s language setting).</source>
        <translation type="vanished">Język tekstów i nagłówków: en lub pl (domyślnie: ustawienie języka okna).</translation>
    </message>
    <message>
        <source>Also show the program&apos;s diagnostic messages.</source>
        <translation>Pokaż też komunikaty diagnostyczne programu.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Pokaż tę pomoc.</translation>
    </message>
    <message>
        <source>Write JSON instead of text.</source>
        <translation>Wypisz JSON zamiast tekstu.</translation>
    </message>
    <message>
        <source>Only welds made at or after this time: YYYY-MM-DD or &quot;YYYY-MM-DD HH:MM&quot;.</source>
        <translation>Tylko zgrzewy wykonane w tym czasie lub później: RRRR-MM-DD lub &quot;RRRR-MM-DD GG:MM&quot;.</translation>
    </message>
    <message>
        <source>Only welds made at or before this time: YYYY-MM-DD (the whole day) or &quot;YYYY-MM-DD HH:MM&quot;.</source>
        <translation>Tylko zgrzewy wykonane w tym czasie lub wcześniej: RRRR-MM-DD (cały dzień) lub &quot;RRRR-MM-DD GG:MM&quot;.</translation>
    </message>
    <message>
        <source>Only welds of this investor (exact name).</source>
        <translation>Tylko zgrzewy tego inwestora (dokładna nazwa).</translation>
    </message>
    <message>
        <source>Only welds of this contractor (exact name).</source>
        <translation>Tylko zgrzewy tego wykonawcy (dokładna nazwa).</translation>
    </message>
    <message>
        <source>Only welds of this operator (exact name).</source>
        <translation>Tylko zgrzewy tego operatora (dokładna nazwa).</translation>
    </message>
    <message>
        <source>Only welds of this construction site (exact name).</source>
        <translation>Tylko zgrzewy tej budowy (dokładna nazwa).</translation>
    </message>
    <message>
        <source>Only correct welds or only welds with an error.</source>
        <translation>Tylko poprawne zgrzewy albo tylko zgrzewy z błędem.</translation>
    </message>
    <message>
        <source>Only welds numbered from A to B (A-B, A-, -B or A).</source>
        <translation>Tylko zgrzewy o numerach od A do B (A-B, A-, -B lub A).</translation>
    </message>
    <message>
        <source>Every machine of the store.</source>
        <translation>Wszystkie maszyny magazynu.</translation>
    </message>
    <message>
        <source>--%1: not a date and time: %2</source>
        <translation>--%1: to nie jest data i godzina: %2</translation>
    </message>
    <message>
        <source>--from is later than --to</source>
        <translation>--from jest później niż --to</translation>
    </message>
    <message>
        <source>--result: expected correct or error, not %1</source>
        <translation>--result: oczekiwano correct lub error, a nie %1</translation>
    </message>
    <message>
        <source>--nr: expected a weld number range A-B, not %1</source>
        <translation>--nr: oczekiwano zakresu numerów zgrzewów A-B, a nie %1</translation>
    </message>
    <message>
        <source>Unknown machine: %1 (fusora-cli list shows the machines of the store)</source>
        <translation>Nieznana maszyna: %1 (fusora-cli list pokazuje maszyny magazynu)</translation>
    </message>
    <message>
        <source>Give machine names or --all, not both</source>
        <translation>Podaj nazwy maszyn albo --all, nie jedno i drugie</translation>
    </message>
    <message>
        <source>Name a machine (or give --all)</source>
        <translation>Podaj nazwę maszyny (albo --all)</translation>
    </message>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Nie można utworzyć folderu %1</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Nie można zapisać %1: %2</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Maszyna</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Rodzaj</translation>
    </message>
    <message>
        <source>Welds</source>
        <translation>Zgrzewy</translation>
    </message>
    <message>
        <source>First weld</source>
        <translation>Pierwszy zgrzew</translation>
    </message>
    <message>
        <source>Last weld</source>
        <translation>Ostatni zgrzew</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Błędy</translation>
    </message>
    <message>
        <source>Name one machine</source>
        <translation>Podaj nazwę jednej maszyny</translation>
    </message>
    <message>
        <source>Name the files to import</source>
        <translation>Podaj pliki do wczytania</translation>
    </message>
    <message>
        <source>Importing %1 of %2</source>
        <translation>Wczytywanie %1 z %2</translation>
    </message>
    <message>
        <source>%1 of %2 files were not stored</source>
        <translation>Nie zapisano %1 z %2 plików</translation>
    </message>
    <message>
        <source>Name one serial port</source>
        <translation>Podaj jeden port szeregowy</translation>
    </message>
    <message>
        <source>--timeout: expected a number of seconds, not %1</source>
        <translation>--timeout: oczekiwano liczby sekund, a nie %1</translation>
    </message>
    <message>
        <source>Waiting for the machine&apos;s data on %1...</source>
        <translation>Oczekiwanie na dane maszyny na %1...</translation>
    </message>
    <message>
        <source>Received %1 bytes</source>
        <translation>Odebrano bajtów: %1</translation>
    </message>
    <message>
        <source>%1: no complete transfer within %2 s</source>
        <translation type="vanished">%1: brak pełnego transferu w ciągu %2 s</translation>
    </message>
    <message>
        <source>--format: expected fsd, csv or json, not %1</source>
        <translation>--format: oczekiwano fsd, csv lub json, a nie %1</translation>
    </message>
    <message>
        <source>--separator: expected one character or tab, not %1</source>
        <translation>--separator: oczekiwano jednego znaku lub tab, a nie %1</translation>
    </message>
    <message>
        <source>Several machines need --out DIR</source>
        <translation>Kilka maszyn wymaga --out DIR</translation>
    </message>
    <message>
        <source>Exporting %1 (%2 of %3)</source>
        <translation>Eksport %1 (%2 z %3)</translation>
    </message>
    <message>
        <source>%1: not usable as a file name</source>
        <translation>%1: nie nadaje się na nazwę pliku</translation>
    </message>
    <message>
        <source>Choose one of --general, --detailed and --weld</source>
        <translation>Wybierz jedno z --general, --detailed i --weld</translation>
    </message>
    <message>
        <source>--weld: expected a weld number, not %1</source>
        <translation>--weld: oczekiwano numeru zgrzewu, a nie %1</translation>
    </message>
    <message>
        <source>Name the report file with --out FILE.pdf (or --out DIR for several machines)</source>
        <translation type="vanished">Podaj plik raportu przez --out PLIK.pdf (albo --out DIR dla kilku maszyn)</translation>
    </message>
    <message>
        <source>Report %1 (%2 of %3)</source>
        <translation>Raport %1 (%2 z %3)</translation>
    </message>
    <message>
        <source>%1: no weld nr %2</source>
        <translation>%1: brak zgrzewu nr %2</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>Nie można zapisać %1</translation>
    </message>
    <message>
        <source>Password of %1: </source>
        <translation>Hasło %1: </translation>
    </message>
    <message>
        <source>No password: type it or pipe it into standard input</source>
        <translation>Brak hasła: wpisz je lub przekaż na standardowe wejście</translation>
    </message>
    <message>
        <source>List the machines of the store: name, type, welds, first and last weld, errors.</source>
        <translation>Wypisz maszyny magazynu: nazwa, rodzaj, zgrzewy, pierwszy i ostatni zgrzew, błędy.</translation>
    </message>
    <message>
        <source>List a machine&apos;s welds, filtered as on the welder page.</source>
        <translation type="vanished">Wypisz zgrzewy maszyny, filtrowane jak na stronie zgrzewarki.</translation>
    </message>
    <message>
        <source>Store plain and scrambled welder files, as &quot;Read from files&quot; does. Fails unless every file was stored.</source>
        <translation type="vanished">Zapisz zwykłe i zaszyfrowane pliki zgrzewarek, jak &quot;Odczyt z plików&quot;. Kończy się błędem, jeśli nie zapisano każdego pliku.</translation>
    </message>
    <message>
        <source>Receive one transfer from a machine on a serial port and store it.</source>
        <translation>Odbierz jeden transfer z maszyny na porcie szeregowym i zapisz go.</translation>
    </message>
    <message>
        <source>Give up after S seconds without a complete transfer (default 120).</source>
        <translation>Zakończ po S sekundach bez pełnego transferu (domyślnie 120).</translation>
    </message>
    <message>
        <source>Write the filtered welds as a scrambled exchange file (as the welder page&apos;s Save), CSV or JSON.</source>
        <translation>Zapisz przefiltrowane zgrzewy jako zaszyfrowany plik wymiany (jak Zapis na stronie zgrzewarki), CSV lub JSON.</translation>
    </message>
    <message>
        <source>fsd (default), csv or json.</source>
        <translation>fsd (domyślnie), csv lub json.</translation>
    </message>
    <message>
        <source>CSV field separator: one character or tab (default &quot;;&quot; in Polish, &quot;,&quot; otherwise).</source>
        <translation type="vanished">Separator pól CSV: jeden znak lub tab (domyślnie &quot;;&quot; po polsku, &quot;,&quot; w innym języku).</translation>
    </message>
    <message>
        <source>The file to write, or the folder for one file per machine (default: standard output).</source>
        <translation type="vanished">Plik do zapisu albo folder na jeden plik na maszynę (domyślnie: standardowe wyjście).</translation>
    </message>
    <message>
        <source>Write the PDF report of the filtered welds, or of one weld. Never opens a viewer.</source>
        <translation type="vanished">Zapisz raport PDF przefiltrowanych zgrzewów albo jednego zgrzewu. Nigdy nie otwiera przeglądarki.</translation>
    </message>
    <message>
        <source>The general table report (default).</source>
        <translation>Ogólny raport tabelaryczny (domyślnie).</translation>
    </message>
    <message>
        <source>The detailed table report.</source>
        <translation>Szczegółowy raport tabelaryczny.</translation>
    </message>
    <message>
        <source>The weld report of weld nr N.</source>
        <translation>Raport zgrzewu nr N.</translation>
    </message>
    <message>
        <source>The PDF file to write, or the folder for one file per machine.</source>
        <translation type="vanished">Plik PDF do zapisu albo folder na jeden plik na maszynę.</translation>
    </message>
    <message>
        <source>Upload a machine to the cloud. The password comes from the credential store if the window remembered it, else from standard input.</source>
        <translation>Wyślij maszynę do chmury. Hasło pochodzi z magazynu poświadczeń, jeśli okno je zapamiętało, w przeciwnym razie ze standardowego wejścia.</translation>
    </message>
    <message>
        <source>Download a machine from the cloud into the store. The password comes from the credential store if the window remembered it, else from standard input.</source>
        <translation>Pobierz maszynę z chmury do magazynu. Hasło pochodzi z magazynu poświadczeń, jeśli okno je zapamiętało, w przeciwnym razie ze standardowego wejścia.</translation>
    </message>
    <message>
        <source>Usage: %1 COMMAND [options]</source>
        <translation>Użycie: %1 POLECENIE [opcje]</translation>
    </message>
    <message>
        <source>The machines, welds, reports and cloud of Fusora from the command line.</source>
        <translation>Maszyny, zgrzewy, raporty i chmura programu Fusora z wiersza poleceń.</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Polecenia:</translation>
    </message>
    <message>
        <source>Show a command&apos;s options.</source>
        <translation>Pokaż opcje polecenia.</translation>
    </message>
    <message>
        <source>Exit status: 0 done, 1 failed, 2 bad usage.</source>
        <translation>Kod wyjścia: 0 wykonano, 1 niepowodzenie, 2 błędne użycie.</translation>
    </message>
    <message>
        <source>--lang: expected en or pl, not %1</source>
        <translation>--lang: oczekiwano en lub pl, a nie %1</translation>
    </message>
    <message>
        <source>Unknown command: %1</source>
        <translation>Nieznane polecenie: %1</translation>
    </message>
    <message>
        <source>%1 help lists the commands</source>
        <translation>%1 help wypisuje polecenia</translation>
    </message>
    <message>
        <source>%1 help %2 shows the options</source>
        <translation>%1 help %2 pokazuje opcje</translation>
    </message>
    <message>
        <source>--store: no such folder: %1</source>
        <translation>--store: nie ma takiego folderu: %1</translation>
    </message>
    <message>
        <source>Language of messages and of the data written: en or pl (default: messages in the window&apos;s language, data in English).</source>
        <translation>Język komunikatów i zapisywanych danych: en lub pl (domyślnie: komunikaty w języku okna, dane po angielsku).</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opcje:</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>Pokaż wersję programu.</translation>
    </message>
    <message>
        <source>Unexpected argument: %1</source>
        <translation>Nieoczekiwany argument: %1</translation>
    </message>
    <message>
        <source>Skipped %1: %2</source>
        <translation>Pominięto %1: %2</translation>
    </message>
    <message>
        <source>CSV field separator: one character or tab (default &quot;,&quot;).</source>
        <translation>Separator pól CSV: jeden znak lub tab (domyślnie &quot;,&quot;).</translation>
    </message>
    <message>
        <source>Name the report file with --out FILE.pdf (or --out DIR for several machines, --out - for standard output)</source>
        <translation>Podaj plik raportu przez --out PLIK.pdf (lub --out KATALOG dla kilku zgrzewarek, --out - dla standardowego wyjścia)</translation>
    </message>
    <message>
        <source>The file to write, or the folder for one file per machine (a path ending in /); - or none: standard output.</source>
        <translation>Plik do zapisu albo katalog na plik każdej zgrzewarki (ścieżka zakończona /); - lub brak: standardowe wyjście.</translation>
    </message>
    <message>
        <source>The PDF file to write, or the folder for one file per machine (a path ending in /); -: standard output.</source>
        <translation>Plik PDF do zapisu albo katalog na plik każdej zgrzewarki (ścieżka zakończona /); -: standardowe wyjście.</translation>
    </message>
    <message>
        <source>Standard input cannot be read or is too large</source>
        <translation>Nie można odczytać standardowego wejścia lub jest ono za duże</translation>
    </message>
    <message>
        <source>No such file</source>
        <translation>Nie ma takiego pliku</translation>
    </message>
    <message>
        <source>Is a folder</source>
        <translation>To jest katalog</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Brak uprawnień</translation>
    </message>
    <message>
        <source>No complete transfer within %1 s</source>
        <translation>Brak pełnej transmisji w ciągu %1 s</translation>
    </message>
    <message>
        <source>Store plain and scrambled welder files, as &quot;Read from files&quot; does (- reads standard input). Fails unless every file was stored.</source>
        <translation>Zapisz zwykłe i zaszyfrowane pliki zgrzewarek, jak robi to &quot;Odczyt z plików&quot; (- czyta standardowe wejście). Kończy się błędem, jeśli nie zapisano każdego pliku.</translation>
    </message>
    <message>
        <source>%1 welds, %2 new</source>
        <translation>zgrzewów: %1, nowych: %2</translation>
    </message>
    <message>
        <source>stored as %1</source>
        <translation>zapisano jako %1</translation>
    </message>
    <message>
        <source>Write the PDF report of the filtered welds, or of one weld, or with --site the report of a construction site. Never opens a viewer.</source>
        <translation>Zapisz raport PDF przefiltrowanych zgrzewów albo jednego zgrzewu, albo z --site raport budowy. Nigdy nie otwiera przeglądarki.</translation>
    </message>
    <message>
        <source>Give a site or machines, not both</source>
        <translation>Podaj budowę albo maszyny, nie jedno i drugie</translation>
    </message>
    <message>
        <source>Unknown site: %1 (fusora-cli sites shows the sites of the store)</source>
        <translation>Nieznana budowa: %1 (fusora-cli sites pokazuje budowy magazynu)</translation>
    </message>
    <message>
        <source>Choose one of --json and --csv</source>
        <translation>Wybierz jedno z --json i --csv</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Budowa</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Maszyny</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Operatorzy</translation>
    </message>
    <message>
        <source>With position</source>
        <translation>Z położeniem</translation>
    </message>
    <message>
        <source>Welds without a construction site: %1</source>
        <translation>Zgrzewy bez budowy: %1</translation>
    </message>
    <message>
        <source>Every weld of this construction site, whatever machine made it (any letter case); instead of machine names.</source>
        <translation>Wszystkie zgrzewy tej budowy, z dowolnej maszyny (wielkość liter bez znaczenia); zamiast nazw maszyn.</translation>
    </message>
    <message>
        <source>--site makes the site report; --general, --detailed and --weld are for machines</source>
        <translation>--site tworzy raport budowy; --general, --detailed i --weld dotyczą maszyn</translation>
    </message>
    <message>
        <source>Name the report file with --out FILE.pdf (or --out DIR, --out - for standard output)</source>
        <translation>Podaj plik raportu przez --out PLIK.pdf (albo --out DIR, --out - dla standardowego wyjścia)</translation>
    </message>
    <message>
        <source>Report of the site %1</source>
        <translation>Raport budowy %1</translation>
    </message>
    <message>
        <source>List the construction sites of the store&apos;s welds: machines, welds, errors, operators, first and last weld.</source>
        <translation>Wypisz budowy, na których powstały zgrzewy magazynu: maszyny, zgrzewy, błędy, operatorzy, pierwszy i ostatni zgrzew.</translation>
    </message>
    <message>
        <source>Write CSV for spreadsheets instead of text.</source>
        <translation>Wypisz CSV dla arkuszy kalkulacyjnych zamiast tekstu.</translation>
    </message>
    <message>
        <source>List a machine&apos;s welds (or with --site a construction site&apos;s), filtered as on the welder page.</source>
        <translation>Wypisz zgrzewy maszyny (albo z --site zgrzewy budowy), przefiltrowane jak na stronie zgrzewarki.</translation>
    </message>
    <message>
        <source>%1 runs this command but cannot be started: %2 (reinstalling Fusora mends this)</source>
        <translation>To polecenie wykonuje %1, którego nie można uruchomić: %2 (pomoże ponowna instalacja programu Fusora)</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nie znaleziono go</translation>
    </message>
    <message>
        <source>the header</source>
        <translation>nagłówek</translation>
    </message>
    <message>
        <source>weld nr %1</source>
        <translation>zgrzew nr %1</translation>
    </message>
    <message>
        <source>measurements</source>
        <translation>pomiary</translation>
    </message>
    <message>
        <source>No weld matches the selection</source>
        <translation>Żaden zgrzew nie pasuje do wyboru</translation>
    </message>
    <message>
        <source>%1: an exchange file cannot carry some characters of %2; nothing was written (--format json carries them)</source>
        <translation>%1: niektórych znaków nie da się przenieść w pliku wymiany – %2; nic nie zapisano (--format json je przenosi)</translation>
    </message>
    <message>
        <source>Skipped %1: it holds the machine %2 again, which is listed from %3</source>
        <translation>Pominięto %1: zawiera ponownie maszynę %2, wyświetlaną z pliku %3</translation>
    </message>
    <message>
        <source>Machine %1: its file %2: %3</source>
        <translation>Maszyna %1: jej plik %2: %3</translation>
    </message>
    <message>
        <source>%1 (%2 %3)</source>
        <translation>%1 (%2 %3)</translation>
    </message>
    <message>
        <source>%1: weld nr %2 is ambiguous: the machine holds %3</source>
        <translation>%1: numer zgrzewu %2 jest niejednoznaczny: maszyna ma %3</translation>
    </message>
    <message>
        <source>--fail-on: expected critical or advisory, not %1</source>
        <translation>--fail-on: oczekiwano critical lub advisory, a nie %1</translation>
    </message>
    <message>
        <source>Nr</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Kontrola</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Waga</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wartość</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Granica</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Reguła</translation>
    </message>
    <message>
        <source>Welds checked: %1 (machines: %2; profiles: %3). Worst finding critical: %4, advisory: %5, cannot judge: %6, none: %7</source>
        <translation>Sprawdzone zgrzewy: %1 (maszyny: %2; profile: %3). Najpoważniejsza uwaga krytyczna: %4, do sprawdzenia: %5, nie można ocenić: %6, brak: %7</translation>
    </message>
    <message>
        <source>The weld check&apos;s profile file could not be read, the built-in profiles are used: %1</source>
        <translation>Nie udało się odczytać pliku profili kontroli zgrzewów, użyto profili wbudowanych: %1</translation>
    </message>
    <message>
        <source>--profile: no profile %1 (known: %2)</source>
        <translation>--profile: brak profilu %1 (znane: %2)</translation>
    </message>
    <message>
        <source>Check the filtered welds against their required values and their guideline: each finding with its value, limit and rule.</source>
        <translation>Sprawdź przefiltrowane zgrzewy względem ich wartości wymaganych i wytycznej: każda uwaga z wartością, granicą i regułą.</translation>
    </message>
    <message>
        <source>Judge every weld by this profile (an id or a name: required, dvs2207-1, dvs2207-11) instead of its site&apos;s, its machine&apos;s or its material&apos;s.</source>
        <translation>Oceniaj każdy zgrzew według tego profilu (identyfikator lub nazwa: required, dvs2207-1, dvs2207-11) zamiast profilu jego budowy, maszyny lub materiału.</translation>
    </message>
    <message>
        <source>Exit with status 1 when a finding is this bad or worse.</source>
        <translation>Zakończ ze statusem 1, gdy jakaś uwaga jest tak poważna lub poważniejsza.</translation>
    </message>
</context>
<context>
    <name>CloudExchange</name>
    <message>
        <source>the server could not be reached or did not answer</source>
        <translation>nie udało się połączyć z serwerem albo serwer nie odpowiedział</translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation>brak odpowiedzi w ciągu %1 s</translation>
    </message>
    <message>
        <source>the answer was cut after %1 bytes</source>
        <translation>odpowiedź urwała się po %1 bajtach</translation>
    </message>
    <message>
        <source>the cloud holds no data for this machine</source>
        <translation>chmura nie ma danych tej zgrzewarki</translation>
    </message>
    <message>
        <source>the answer is not one the cloud service gives</source>
        <translation>odpowiedź nie pochodzi od usługi chmury</translation>
    </message>
    <message>
        <source>the cloud holds another machine&apos;s data under this name</source>
        <translation>chmura ma pod tą nazwą dane innej zgrzewarki</translation>
    </message>
    <message>
        <source>the network went offline</source>
        <translation>sieć została rozłączona</translation>
    </message>
</context>
<context>
    <name>ElectrWeldPage</name>
    <message>
        <source>Weld nr</source>
        <translation>Zgrzew nr</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>No GPS data</source>
        <translation>Brak danych GPS</translation>
    </message>
    <message>
        <source>No Internet connection</source>
        <translation>Brak połączenia z Internetem</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Spróbuj ponownie</translation>
    </message>
    <message>
        <source>Report creating</source>
        <translation>Tworzenie raportu</translation>
    </message>
    <message>
        <source>Creating report...</source>
        <translation>Tworzenie raportu...</translation>
    </message>
    <message>
        <source>No description for this error number</source>
        <translation>Brak opisu tego numeru błędu</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Error nr</source>
        <translation>Numer błędu</translation>
    </message>
    <message>
        <source>Investor</source>
        <translation>Inwestor</translation>
    </message>
    <message>
        <source>Contractor</source>
        <translation>Wykonawca</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Construction</source>
        <translation>Budowa</translation>
    </message>
    <message>
        <source>Fit. producer</source>
        <translation>Prod. kształ.</translation>
    </message>
    <message>
        <source>Fit. type</source>
        <translation>Typ kształ.</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Średnica</translation>
    </message>
    <message>
        <source>[mm]</source>
        <translation>[mm]</translation>
    </message>
    <message>
        <source>Amb. temp.</source>
        <translation>Temp. otocz.</translation>
    </message>
    <message>
        <source>[°C]</source>
        <translation>[°C]</translation>
    </message>
    <message>
        <source>Fit. resistance</source>
        <translation>Rez. kształ.</translation>
    </message>
    <message>
        <source>[Ω]</source>
        <translation>[Ω]</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Napięcie</translation>
    </message>
    <message>
        <source>[V]</source>
        <translation>[V]</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Czas nastaw.</translation>
    </message>
    <message>
        <source>[s]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <source>Cor. time</source>
        <translation>Czas skoryg.</translation>
    </message>
    <message>
        <source>Req. cool. time</source>
        <translation>Wym. czas studz.</translation>
    </message>
    <message>
        <source>[min]</source>
        <translation>[min]</translation>
    </message>
    <message>
        <source>Cool. time</source>
        <translation>Czas studz.</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Kod kresk.</translation>
    </message>
</context>
<context>
    <name>MainContent</name>
    <message>
        <source>Data transfer completed</source>
        <translation>Transmisja danych zakończona</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>Brak danych</translation>
    </message>
    <message>
        <source>Invalid header data received</source>
        <translation>Otrzymano nieprawidłowe dane nagłówka</translation>
    </message>
    <message>
        <source>Invalid welds data received (weld nr</source>
        <translation>Otrzymano nieprawidłowe dane zgrzewów (zgrzew nr</translation>
    </message>
    <message>
        <source>Weld correct</source>
        <translation>Zgrzew poprawny</translation>
    </message>
    <message>
        <source>Power failure</source>
        <translation>Zanik napięcia zasilania</translation>
    </message>
    <message>
        <source>Heating-up pressure too high</source>
        <translation>Za wysokie ciśnienie dogrzewania</translation>
    </message>
    <message>
        <source>Heating-up pressure too low</source>
        <translation>Za niskie ciśnienie dogrzewania</translation>
    </message>
    <message>
        <source>Heating-up time exceeded</source>
        <translation>Przekroczony czas dogrzewania</translation>
    </message>
    <message>
        <source>Heating plate temperature too high</source>
        <translation>Za wysoka temperatura płyty</translation>
    </message>
    <message>
        <source>Heating plate temperature too low</source>
        <translation>Za niska temperatura płyty</translation>
    </message>
    <message>
        <source>Joining time exceeded</source>
        <translation>Przekroczony czas łączenia</translation>
    </message>
    <message>
        <source>Cooling pressure too high</source>
        <translation>Za wysokie ciśnienie studzenia</translation>
    </message>
    <message>
        <source>Cooling pressure too low</source>
        <translation>Za niskie ciśnienie studzenia</translation>
    </message>
    <message>
        <source>Incompatible fitting</source>
        <translation>Niezgodna kształtka</translation>
    </message>
    <message>
        <source>Short circuit</source>
        <translation>Zwarcie w obwodzie</translation>
    </message>
    <message>
        <source>Circuit break</source>
        <translation>Przerwa w obwodzie</translation>
    </message>
    <message>
        <source>No regulation - up</source>
        <translation>Brak regulacji - w górę</translation>
    </message>
    <message>
        <source>No regulation - down</source>
        <translation>Brak regulacji - w dół</translation>
    </message>
    <message>
        <source>Welding time limit exceeded</source>
        <translation>Przekroczony limit czasu zgrzewania</translation>
    </message>
    <message>
        <source>Internal damage, output voltage present</source>
        <translation>Uszkodzenie wewnętrzne, napięcie na wyjściu</translation>
    </message>
    <message>
        <source>Voltage converter defective</source>
        <translation>Uszkodzona przetwornica</translation>
    </message>
    <message>
        <source>Device temperature too high</source>
        <translation>Urządzenie za gorące</translation>
    </message>
    <message>
        <source>Power exceeded</source>
        <translation>Przekroczona moc</translation>
    </message>
    <message>
        <source>Ambient temperature too low</source>
        <translation>Za niska temperatura otoczenia</translation>
    </message>
    <message>
        <source>Regulator error</source>
        <translation>Błąd regulatora</translation>
    </message>
    <message>
        <source>Ambient temperature too high</source>
        <translation>Za wysoka temperatura otoczenia</translation>
    </message>
    <message>
        <source>Incompatible coupler manufacturer</source>
        <translation>Niewłaściwy producent mufy</translation>
    </message>
    <message>
        <source>Changing the fitting after the identification process</source>
        <translation>Zmiana kształtki po zakończonym procesie identyfikacji</translation>
    </message>
    <message>
        <source>Incorrect barcode</source>
        <translation>Niewłaściwy kod kreskowy</translation>
    </message>
    <message>
        <source>Supply voltage too high</source>
        <translation>Za wysokie napięcie zasilające</translation>
    </message>
    <message>
        <source>Time error</source>
        <translation>Błąd czasu</translation>
    </message>
    <message>
        <source>Process aborted by the operator</source>
        <translation>Proces przerwany przez operatora</translation>
    </message>
    <message>
        <source>Power failure during welding</source>
        <translation>Zanik napiecia podczas zgrzewania</translation>
    </message>
    <message>
        <source>Power failure during cooling - weld correct</source>
        <translation>Zanik napiecia podczas studzenia - zgrzew poprawny</translation>
    </message>
    <message>
        <source>Device temperature too high - weld correct</source>
        <translation>Urządzenie za gorące - zgrzew poprawny</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Wyrównanie</translation>
    </message>
    <message>
        <source>Amb. temp.</source>
        <translation>Temp. otocz.</translation>
    </message>
    <message>
        <source>An incorrect user password has been entered. Try again</source>
        <translation>Wprowadzono nieprawidłowe hasło użytkownika. Spróbuj ponownie</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Kąt</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Kod kresk.</translation>
    </message>
    <message>
        <source>Bluetooth connection is not established</source>
        <translation>Połączenie Bluetooth nie zostało nawiązane</translation>
    </message>
    <message>
        <source>Changeover</source>
        <translation>Przestawienie</translation>
    </message>
    <message>
        <source>Closing Bluetooth connection...</source>
        <translation>Zamykanie połączenia Bluetooth...</translation>
    </message>
    <message>
        <source>Config. nr</source>
        <translation>Nr konf.</translation>
    </message>
    <message>
        <source>Configuration nr</source>
        <translation>Numer konfiguracyjny</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Błąd komunikacji</translation>
    </message>
    <message>
        <source>Connection established</source>
        <translation>Połączenie nawiązane</translation>
    </message>
    <message>
        <source>Connection interrupted</source>
        <translation>Połączenie przerwane</translation>
    </message>
    <message>
        <source>Constructor</source>
        <translation>Budowa</translation>
    </message>
    <message>
        <source>Contractor</source>
        <translation>Wykonawca</translation>
    </message>
    <message>
        <source>Cool. time</source>
        <translation>Czas studz.</translation>
    </message>
    <message>
        <source>Cooling</source>
        <translation>Studzenie</translation>
    </message>
    <message>
        <source>Cor. res.</source>
        <translation>Rez. skor.</translation>
    </message>
    <message>
        <source>Cor. time</source>
        <translation>Czas skoryg.</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Poprawny</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Prąd</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Średnica</translation>
    </message>
    <message>
        <source>Dis</source>
        <translation>Wył.</translation>
    </message>
    <message>
        <source>Doc. nr</source>
        <translation>Nr w dok.</translation>
    </message>
    <message>
        <source>Drag press.</source>
        <translation>Ciśn. pos.</translation>
    </message>
    <message>
        <source>E(t)</source>
        <translation>E(t)</translation>
    </message>
    <message>
        <source>En</source>
        <translation>Wł.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Fit. prod.</source>
        <translation>Prod. kształ.</translation>
    </message>
    <message>
        <source>Fit. res.</source>
        <translation>Rez. kształ.</translation>
    </message>
    <message>
        <source>Fit. type</source>
        <translation>Typ kształ.</translation>
    </message>
    <message>
        <source>Found a device named</source>
        <translation>Znaleziono urządzenie o nazwie</translation>
    </message>
    <message>
        <source>GPS data in DD format (if available)</source>
        <translation>Dane GPS w formacie DD (jeśli dostępne)</translation>
    </message>
    <message>
        <source>Gl. weld count</source>
        <translation>Gl. licz. zgrz.</translation>
    </message>
    <message>
        <source>Global weld count</source>
        <translation>Globalna liczba zgrzewów</translation>
    </message>
    <message>
        <source>Hand mode</source>
        <translation>Tryb ręczny</translation>
    </message>
    <message>
        <source>Heat pl. temp.</source>
        <translation>Temp. pł.</translation>
    </message>
    <message>
        <source>Heating-up</source>
        <translation>Dogrzewanie</translation>
    </message>
    <message>
        <source>I(t)</source>
        <translation>I(t)</translation>
    </message>
    <message>
        <source>Investor</source>
        <translation>Inwestor</translation>
    </message>
    <message>
        <source>Joining</source>
        <translation>Łączenie</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Szerokość geogr.</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Długość geogr.</translation>
    </message>
    <message>
        <source>Mach. nr</source>
        <translation>Nr masz.</translation>
    </message>
    <message>
        <source>Mach. type</source>
        <translation>Typ masz.</translation>
    </message>
    <message>
        <source>Machine nr</source>
        <translation>Numer maszyny</translation>
    </message>
    <message>
        <source>Machine type</source>
        <translation>Typ maszyny</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Materiał</translation>
    </message>
    <message>
        <source>Meas(t)</source>
        <translation>Pom(t)</translation>
    </message>
    <message>
        <source>Meas. res.</source>
        <translation>Rez. zmierz.</translation>
    </message>
    <message>
        <source>Mill press.</source>
        <translation>Ciśn. strug.</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>No GPS data</source>
        <translation>Brak danych GPS</translation>
    </message>
    <message>
        <source>No data available</source>
        <translation>Brak dostępnych danych</translation>
    </message>
    <message>
        <source>No devices detected</source>
        <translation>Nie wykryto urządzeń</translation>
    </message>
    <message>
        <source>No token id received</source>
        <translation>Nie otrzymano identyfikatora tokenu</translation>
    </message>
    <message>
        <source>No welds</source>
        <translation>Brak zgrzewów</translation>
    </message>
    <message>
        <source>Nr</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Number of welds meeting the given criteria</source>
        <translation>Liczba zgrzewów spełniających podane kryteria</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Permission denied. No access to the data of the given welding machine. Make sure you have purchased the cloud transfer option</source>
        <translation>Odmowa dostępu. Brak dostępu do danych tej zgrzewarki. Upewnij się, że wykupiono opcję transferu do chmury</translation>
    </message>
    <message>
        <source>Ph1 time</source>
        <translation>Czas 1. fazy</translation>
    </message>
    <message>
        <source>Place for the chart</source>
        <translation>Miejsce na wykres</translation>
    </message>
    <message>
        <source>Press.</source>
        <translation>Ciśn.</translation>
    </message>
    <message>
        <source>Producer</source>
        <translation>Producent</translation>
    </message>
    <message>
        <source>Prog. ver.</source>
        <translation>Wer. prog.</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Program version</source>
        <translation>Wersja programu</translation>
    </message>
    <message>
        <source>R(t)</source>
        <translation>R(t)</translation>
    </message>
    <message>
        <source>Receiving data completed</source>
        <translation>Odbieranie danych zakończone</translation>
    </message>
    <message>
        <source>Receiving data...</source>
        <translation>Odbieranie danych...</translation>
    </message>
    <message>
        <source>Req.</source>
        <translation>Wym.</translation>
    </message>
    <message>
        <source>Req. cool. time</source>
        <translation>Wym. czas studz.</translation>
    </message>
    <message>
        <source>Req. heat pl. temp.</source>
        <translation>Wym. temp. pł.</translation>
    </message>
    <message>
        <source>Req. press.</source>
        <translation>Wym. ciśn.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Wynik</translation>
    </message>
    <message>
        <source>Ruler</source>
        <translation>Liniał</translation>
    </message>
    <message>
        <source>SDR</source>
        <translation>SDR</translation>
    </message>
    <message>
        <source>Search canceled</source>
        <translation>Wyszukiwanie przerwane</translation>
    </message>
    <message>
        <source>Search completed</source>
        <translation>Wyszukiwanie zakończone</translation>
    </message>
    <message>
        <source>Searching error</source>
        <translation>Błąd wyszukiwania</translation>
    </message>
    <message>
        <source>Searching for available devices...</source>
        <translation>Wyszukiwanie dostępnych urządzeń...</translation>
    </message>
    <message>
        <source>Serial port cannot be opened</source>
        <translation>Nie można otworzyć portu szeregowego</translation>
    </message>
    <message>
        <source>Serial port opened</source>
        <translation>Port szeregowy otwarty</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Czas nastaw.</translation>
    </message>
    <message>
        <source>Started connecting to the device named: %1</source>
        <translation>Rozpoczęto połączenie z urządzeniem o nazwie: %1</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>T(t)</source>
        <translation>T(t)</translation>
    </message>
    <message>
        <source>T(t) (TC)</source>
        <translation>T(t) (TC)</translation>
    </message>
    <message>
        <source>TWR</source>
        <translation>TWR</translation>
    </message>
    <message>
        <source>The above welder is not in the database. Make sure you have purchased the cloud transfer option</source>
        <translation>Powyższej zgrzewarki nie ma w bazie danych. Upewnij się, że wykupiono opcję transferu do chmury</translation>
    </message>
    <message>
        <source>The required user password has not been entered</source>
        <translation>Nie wprowadzono wymaganego hasła użytkownika</translation>
    </message>
    <message>
        <source>The serial port has already been opened</source>
        <translation>Port szeregowy jest już otwarty</translation>
    </message>
    <message>
        <source>The serial port is not open</source>
        <translation>Port szeregowy nie jest otwarty</translation>
    </message>
    <message>
        <source>The welding machine was not recognized. Make sure you choose an item</source>
        <translation>Nie rozpoznano zgrzewarki. Upewnij się, że wybrano pozycję z listy</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Too many bad login attempts. Please try again later</source>
        <translation>Zbyt wiele nieudanych prób logowania. Spróbuj ponownie później</translation>
    </message>
    <message>
        <source>Tot. time</source>
        <translation>Czas całk.</translation>
    </message>
    <message>
        <source>U(t)</source>
        <translation>U(t)</translation>
    </message>
    <message>
        <source>Unit press.</source>
        <translation>Doc. jedn.</translation>
    </message>
    <message>
        <source>User disabled. Make sure you have purchased the cloud transfer option</source>
        <translation>Użytkownik zablokowany. Upewnij się, że wykupiono opcję transferu do chmury</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Napięcie</translation>
    </message>
    <message>
        <source>Wall thick.</source>
        <translation>Grub. ścian.</translation>
    </message>
    <message>
        <source>Weld count</source>
        <translation>Licz. zgrz.</translation>
    </message>
    <message>
        <source>Weld info</source>
        <translation>Informacje o zgrzewie</translation>
    </message>
    <message>
        <source>Weld list</source>
        <translation>Lista zgrzewów</translation>
    </message>
    <message>
        <source>Weld nr</source>
        <translation>Zgrzew nr</translation>
    </message>
    <message>
        <source>Weld structure example</source>
        <translation>Przykład struktury zgrzewu</translation>
    </message>
    <message>
        <source>Welder</source>
        <translation>Zgrzewarka</translation>
    </message>
    <message>
        <source>Welder info</source>
        <translation>Informacje o zgrzewarce</translation>
    </message>
    <message>
        <source>Welder type</source>
        <translation>Rodzaj zgrzewarki</translation>
    </message>
    <message>
        <source>[A]</source>
        <translation>[A]</translation>
    </message>
    <message>
        <source>[V]</source>
        <translation>[V]</translation>
    </message>
    <message>
        <source>[bar]</source>
        <translation>[bar]</translation>
    </message>
    <message>
        <source>[min]</source>
        <translation>[min]</translation>
    </message>
    <message>
        <source>[mm]</source>
        <translation>[mm]</translation>
    </message>
    <message>
        <source>[mΩ]</source>
        <translation>[mΩ]</translation>
    </message>
    <message>
        <source>[s]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <source>[°C]</source>
        <translation>[°C]</translation>
    </message>
    <message>
        <source>[°]</source>
        <translation>[°]</translation>
    </message>
    <message>
        <source>[Ω]</source>
        <translation>[Ω]</translation>
    </message>
    <message>
        <source>cooling in [min]</source>
        <translation>studzenie w [min]</translation>
    </message>
    <message>
        <source>maximum in changeover and joining</source>
        <translation>maksimum przy przestawieniu i łączeniu</translation>
    </message>
    <message>
        <source>p</source>
        <translation>p</translation>
    </message>
    <message>
        <source>p(t)</source>
        <translation>p(t)</translation>
    </message>
    <message>
        <source>t</source>
        <translation>t</translation>
    </message>
    <message>
        <source>time</source>
        <translation>czas</translation>
    </message>
    <message>
        <source>The data could not be saved</source>
        <translation>Nie udało się zapisać danych</translation>
    </message>
    <message>
        <source>Extra port</source>
        <translation>Dodatkowy port</translation>
    </message>
    <message>
        <source>This machine&apos;s name cannot be used in the cloud</source>
        <translation>Nazwy tej zgrzewarki nie można użyć w chmurze</translation>
    </message>
    <message>
        <source>The saved file could not be read back unchanged (some characters cannot be stored in an exchange file); the file was not saved</source>
        <translation>Zapisanego pliku nie udało się odczytać bez zmian (niektórych znaków nie można zapisać w pliku wymiany); plik nie został zapisany</translation>
    </message>
    <message>
        <source>Data saving completed</source>
        <translation>Zapis danych zakończony</translation>
    </message>
    <message>
        <source>The received data belong to another type of welder</source>
        <translation>Odebrane dane należą do zgrzewarki innego rodzaju</translation>
    </message>
    <message>
        <source>Unknown code</source>
        <translation>Nieznany kod</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Strona %1 z %2</translation>
    </message>
    <message>
        <source>Checked by</source>
        <translation>Sprawdzający</translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Podpis</translation>
    </message>
    <message>
        <source>Report made</source>
        <translation>Raport sporządzono</translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation>Ciśnienie</translation>
    </message>
    <message>
        <source>Drag pressure</source>
        <translation>Ciśnienie posuwu</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Example only, not a weld of this machine</source>
        <translation>Tylko przykład, nie zgrzew tej zgrzewarki</translation>
    </message>
    <message>
        <source>Ruller</source>
        <translation type="vanished">Liniał</translation>
    </message>
    <message>
        <source>%1 of %2 files stored</source>
        <translation>Zapisano %1 z %2 plików</translation>
    </message>
    <message>
        <source>%1: stored as %2</source>
        <translation type="vanished">%1: zapisano jako %2</translation>
    </message>
    <message>
        <source>%1: %2 welds, %3 new</source>
        <translation type="vanished">%1: zgrzewy:&#xa0;%2, nowe:&#xa0;%3</translation>
    </message>
    <message>
        <source>Bytes received: %1, welds: %2</source>
        <translation>Odebrane bajty: %1, zgrzewy: %2</translation>
    </message>
    <message>
        <source>Start the data output on the machine</source>
        <translation>Uruchom wysyłanie danych na zgrzewarce</translation>
    </message>
    <message>
        <source>Cancelled; the data sent may already be in the cloud</source>
        <translation>Przerwano; wysłane dane mogą już być w chmurze</translation>
    </message>
    <message>
        <source>Cancelled; nothing was sent or stored</source>
        <translation>Przerwano; nic nie zostało wysłane ani zapisane</translation>
    </message>
    <message>
        <source>Sent %1 welds; the cloud had %2</source>
        <translation type="vanished">Wysłano zgrzewy: %1; w chmurze było: %2</translation>
    </message>
    <message>
        <source>Sent %1 welds</source>
        <translation type="vanished">Wysłano zgrzewy: %1</translation>
    </message>
    <message>
        <source>Got %1 welds, %2 new</source>
        <translation type="vanished">Pobrano zgrzewy: %1, nowe: %2</translation>
    </message>
    <message>
        <source>The file %1 already exists</source>
        <translation>Plik %1 już istnieje</translation>
    </message>
    <message>
        <source>Welder files</source>
        <translation>Pliki zgrzewarek</translation>
    </message>
    <message>
        <source>Encrypted files</source>
        <translation>Pliki szyfrowane</translation>
    </message>
    <message>
        <source>off scale: %1</source>
        <translation>poza skalą: %1</translation>
    </message>
    <message>
        <source>bar</source>
        <translation>bar</translation>
    </message>
    <message>
        <source>Plate temperature</source>
        <translation>Temperatura płyty</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Channel 3</source>
        <translation>Kanał 3</translation>
    </message>
    <message>
        <source>Weld report</source>
        <translation>Raport zgrzewu</translation>
    </message>
    <message>
        <source>Welder report</source>
        <translation>Raport zgrzewarki</translation>
    </message>
    <message>
        <source>Detailed report</source>
        <translation>Raport szczegółowy</translation>
    </message>
    <message>
        <source>General report</source>
        <translation>Raport ogólny</translation>
    </message>
    <message>
        <source>Welds</source>
        <translation>Zgrzewy</translation>
    </message>
    <message>
        <source>weld</source>
        <translation>zgrzew</translation>
    </message>
    <message>
        <source>The cloud did not confirm that it stored the data</source>
        <translation>Chmura nie potwierdziła zapisania danych</translation>
    </message>
    <message>
        <source>Incomplete weld lines left out (the complete welds are kept): nr %1</source>
        <translation>Pominięto niepełne linie zgrzewów (zachowano pełne zgrzewy): nr %1</translation>
    </message>
    <message>
        <source>Another Fusora window or fusora-cli is saving this machine; nothing was stored. Try again</source>
        <translation>Inne okno programu Fusora lub fusora-cli zapisuje tę zgrzewarkę; nic nie zapisano. Spróbuj ponownie</translation>
    </message>
    <message>
        <source>No space left on the disk</source>
        <translation>Brak miejsca na dysku</translation>
    </message>
    <message>
        <source>Construction site</source>
        <translation>Budowa</translation>
    </message>
    <message>
        <source>Site info</source>
        <translation>Informacje o budowie</translation>
    </message>
    <message>
        <source>First weld</source>
        <translation>Pierwszy zgrzew</translation>
    </message>
    <message>
        <source>Last weld</source>
        <translation>Ostatni zgrzew</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Maszyny</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Operatorzy</translation>
    </message>
    <message>
        <source>Welds of the site</source>
        <translation>Zgrzewy budowy</translation>
    </message>
    <message>
        <source>Failed welds</source>
        <translation>Zgrzewy z błędem</translation>
    </message>
    <message>
        <source>Welds with a position</source>
        <translation>Zgrzewy z położeniem</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Z błędem</translation>
    </message>
    <message>
        <source>Welds per week</source>
        <translation>Zgrzewy w tygodniu</translation>
    </message>
    <message>
        <source>Welds per day</source>
        <translation>Zgrzewy dziennie</translation>
    </message>
    <message>
        <source>Results by error code</source>
        <translation>Wyniki według kodu błędu</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Maszyna</translation>
    </message>
    <message>
        <source>Error rate</source>
        <translation>Odsetek błędów</translation>
    </message>
    <message>
        <source>Map overview</source>
        <translation>Mapa zgrzewów</translation>
    </message>
    <message>
        <source>Positions of %1 of %2 welds, failed welds in red</source>
        <translation type="vanished">Położenia %1 z %2 zgrzewów, zgrzewy z błędem na czerwono</translation>
    </message>
    <message>
        <source>No failed welds</source>
        <translation>Brak zgrzewów z błędem</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Kod</translation>
    </message>
    <message>
        <source>Site report</source>
        <translation>Raport budowy</translation>
    </message>
    <message>
        <source>Nothing was sent to the cloud: it keeps one weld per weld number, and some of this machine&apos;s welds would be lost there</source>
        <translation>Nic nie wysłano do chmury: chmura przechowuje jeden zgrzew na numer zgrzewu, a część zgrzewów tej zgrzewarki zostałaby tam utracona</translation>
    </message>
    <message>
        <source>Different welds with the same number: nr %1</source>
        <translation>Różne zgrzewy o tym samym numerze: nr %1</translation>
    </message>
    <message>
        <source>Weld lines without a weld number: %1</source>
        <translation>Linie zgrzewów bez numeru zgrzewu: %1</translation>
    </message>
    <message>
        <source>Map not available</source>
        <translation>Mapa niedostępna</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Wszystkie pliki</translation>
    </message>
    <message>
        <source>Unencrypted files</source>
        <translation>Pliki nieszyfrowane</translation>
    </message>
    <message numerus="yes">
        <source>Got %n welds, %1 new</source>
        <translation>
            <numerusform>Pobrano %n zgrzew, nowe: %1</numerusform>
            <numerusform>Pobrano %n zgrzewy, nowe: %1</numerusform>
            <numerusform>Pobrano %n zgrzewów, nowe: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sent %n welds; the cloud had %1</source>
        <translation>
            <numerusform>Wysłano %n zgrzew; w chmurze było: %1</numerusform>
            <numerusform>Wysłano %n zgrzewy; w chmurze było: %1</numerusform>
            <numerusform>Wysłano %n zgrzewów; w chmurze było: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Sent %n welds</source>
        <translation>
            <numerusform>Wysłano %n zgrzew</numerusform>
            <numerusform>Wysłano %n zgrzewy</numerusform>
            <numerusform>Wysłano %n zgrzewów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n welds) is kept in the folder %2; Undo puts it back.</source>
        <translation>
            <numerusform>%1 (%n zgrzew) czeka w folderze %2; Cofnij przywraca zgrzewarkę.</numerusform>
            <numerusform>%1 (%n zgrzewy) czeka w folderze %2; Cofnij przywraca zgrzewarkę.</numerusform>
            <numerusform>%1 (%n zgrzewów) czeka w folderze %2; Cofnij przywraca zgrzewarkę.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n welds written to %1</source>
        <translation>
            <numerusform>Zapisano %n zgrzew w pliku %1</numerusform>
            <numerusform>Zapisano %n zgrzewy w pliku %1</numerusform>
            <numerusform>Zapisano %n zgrzewów w pliku %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancelled; nothing was stored</source>
        <translation>Anulowano; nic nie zapisano</translation>
    </message>
    <message numerus="yes">
        <source>%1: stored as %2, %n welds, %3 new</source>
        <translation>
            <numerusform>%1: zapisano jako %2, %n zgrzew, nowe: %3</numerusform>
            <numerusform>%1: zapisano jako %2, %n zgrzewy, nowe: %3</numerusform>
            <numerusform>%1: zapisano jako %2, %n zgrzewów, nowe: %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n welds, %2 new</source>
        <translation>
            <numerusform>%1: %n zgrzew, nowe: %2</numerusform>
            <numerusform>%1: %n zgrzewy, nowe: %2</numerusform>
            <numerusform>%1: %n zgrzewów, nowe: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The machine now holds %n welds</source>
        <translation>
            <numerusform>Zgrzewarka ma teraz %n zgrzew</numerusform>
            <numerusform>Zgrzewarka ma teraz %n zgrzewy</numerusform>
            <numerusform>Zgrzewarka ma teraz %n zgrzewów</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Positions of %1 of %n welds, failed welds in red</source>
        <translation>
            <numerusform>Położenia %1 z %n zgrzewu, zgrzewy z błędem na czerwono</numerusform>
            <numerusform>Położenia %1 z %n zgrzewów, zgrzewy z błędem na czerwono</numerusform>
            <numerusform>Położenia %1 z %n zgrzewów, zgrzewy z błędem na czerwono</numerusform>
        </translation>
    </message>
    <message>
        <source>The welds could not be written to %1</source>
        <translation>Nie udało się zapisać zgrzewów do %1</translation>
    </message>
    <message>
        <source>Welds written to %1: %2</source>
        <translation>Zgrzewy zapisane do %1: %2</translation>
    </message>
    <message>
        <source>The welds could not be written to %1: %2</source>
        <translation>Nie udało się zapisać zgrzewów do %1: %2</translation>
    </message>
    <message>
        <source>removed %1 copies of welds that the cloud held twice</source>
        <translation type="vanished">usunięto powtórzone kopie zgrzewów: %1</translation>
    </message>
    <message>
        <source>Weld nr %1: the cloud&apos;s copy differs from the stored one; both are kept</source>
        <translation>Zgrzew nr %1: kopia w chmurze różni się od zapisanej; zachowano obie</translation>
    </message>
    <message>
        <source>The file %1 held the machine %2; it was kept aside as %3 and is listed again from there</source>
        <translation>Plik %1 zawierał zgrzewarkę %2; odłożono go jako %3 i stamtąd jest ona znów wyświetlana</translation>
    </message>
    <message>
        <source>The file %1 did not read as a machine (%2); it was kept aside as %3</source>
        <translation>Pliku %1 nie odczytano jako zgrzewarki (%2); odłożono go jako %3</translation>
    </message>
    <message>
        <source>%1 cannot be read (%2); nothing was stored</source>
        <translation>Nie można odczytać pliku %1 (%2); nic nie zapisano</translation>
    </message>
    <message>
        <source>%1 would grow to %2, past the %3 a machine file may hold; nothing was stored</source>
        <translation>%1 urósłby do %2, ponad %3, które może mieć plik zgrzewarki; nic nie zapisano</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>brak uprawnień</translation>
    </message>
    <message>
        <source>input/output error</source>
        <translation>błąd wejścia/wyjścia</translation>
    </message>
    <message>
        <source>a symbolic link that loops</source>
        <translation>dowiązanie symboliczne tworzy pętlę</translation>
    </message>
    <message>
        <source>the name is too long for the file system</source>
        <translation>nazwa jest za długa dla systemu plików</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 kB</source>
        <translation>%1 kB</translation>
    </message>
    <message>
        <source>%1, past the %2 a machine file may hold</source>
        <translation>%1, ponad %2, które może mieć plik zgrzewarki</translation>
    </message>
    <message>
        <source>Too large: %1</source>
        <translation>Za duży: %1</translation>
    </message>
    <message>
        <source>Cannot be read: %1</source>
        <translation>Nie można odczytać: %1</translation>
    </message>
    <message>
        <source>a folder has that name</source>
        <translation>folder ma tę nazwę</translation>
    </message>
    <message>
        <source>the name is a symbolic link that loops</source>
        <translation>nazwa jest dowiązaniem symbolicznym tworzącym pętlę</translation>
    </message>
    <message>
        <source>the name is a symbolic link leading outside its folder</source>
        <translation>nazwa jest dowiązaniem symbolicznym prowadzącym poza swój folder</translation>
    </message>
    <message>
        <source>the name is a symbolic link, which is never written through</source>
        <translation>nazwa jest dowiązaniem symbolicznym, przez które nigdy nie zapisujemy</translation>
    </message>
    <message>
        <source>No result code</source>
        <translation>Brak kodu wyniku</translation>
    </message>
    <message>
        <source>Energy ∑U·I·Δt: %1 kJ</source>
        <translation>Energia ∑U·I·Δt: %1 kJ</translation>
    </message>
    <message numerus="yes">
        <source>removed %n copies of welds that the cloud held twice</source>
        <translation>
            <numerusform>usunięto %n kopię zgrzewu, którą chmura miała dwukrotnie</numerusform>
            <numerusform>usunięto %n kopie zgrzewów, które chmura miała dwukrotnie</numerusform>
            <numerusform>usunięto %n kopii zgrzewów, które chmura miała dwukrotnie</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ManualPage</name>
    <message>
        <source>Manual</source>
        <translation>Instrukcja</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation type="obsolete">Nie można zapisać %1: %2</translation>
    </message>
</context>
<context>
    <name>PreInsWeldPage</name>
    <message>
        <source>Weld nr</source>
        <translation>Zgrzew nr</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Lokalizacja</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>No GPS data</source>
        <translation>Brak danych GPS</translation>
    </message>
    <message>
        <source>No Internet connection</source>
        <translation>Brak połączenia z Internetem</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Spróbuj ponownie</translation>
    </message>
    <message>
        <source>Report creating</source>
        <translation>Tworzenie raportu</translation>
    </message>
    <message>
        <source>Creating report...</source>
        <translation>Tworzenie raportu...</translation>
    </message>
    <message>
        <source>No description for this error number</source>
        <translation>Brak opisu tego numeru błędu</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Error nr</source>
        <translation>Numer błędu</translation>
    </message>
    <message>
        <source>Investor</source>
        <translation>Inwestor</translation>
    </message>
    <message>
        <source>Contractor</source>
        <translation>Wykonawca</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Construction</source>
        <translation>Budowa</translation>
    </message>
    <message>
        <source>Doc nr</source>
        <translation>Nr w dok.</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Średnica</translation>
    </message>
    <message>
        <source>[mm]</source>
        <translation>[mm]</translation>
    </message>
    <message>
        <source>Amb. temp.</source>
        <translation>Temp. otocz.</translation>
    </message>
    <message>
        <source>[°C]</source>
        <translation>[°C]</translation>
    </message>
    <message>
        <source>Meas. resistance</source>
        <translation>Rezyst. zmierz.</translation>
    </message>
    <message>
        <source>[mΩ]</source>
        <translation>[mΩ]</translation>
    </message>
    <message>
        <source>Cor. resistance</source>
        <translation>Rezyst. skoryg.</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Natęż. prądu</translation>
    </message>
    <message>
        <source>[A]</source>
        <translation>[A]</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>Napięcie</translation>
    </message>
    <message>
        <source>[V]</source>
        <translation>[V]</translation>
    </message>
    <message>
        <source>Phase 1 time</source>
        <translation>Czas 1. fazy</translation>
    </message>
    <message>
        <source>[s]</source>
        <translation>[s]</translation>
    </message>
    <message>
        <source>Total time</source>
        <translation>Czas całk.</translation>
    </message>
    <message>
        <source>Req. cool. time</source>
        <translation>Wym. czas studz.</translation>
    </message>
    <message>
        <source>[min]</source>
        <translation>[min]</translation>
    </message>
    <message>
        <source>Cool. time</source>
        <translation>Czas studz.</translation>
    </message>
    <message>
        <source>TWR</source>
        <translation>TWR</translation>
    </message>
    <message>
        <source>[1/MK]</source>
        <translation>[1/MK]</translation>
    </message>
</context>
<context>
    <name>ProgramHelp</name>
    <message>
        <source>Usage: fusora [FILE...]</source>
        <translation>Użycie: fusora [PLIK...]</translation>
    </message>
    <message>
        <source>Fusora reads the weld protocol records of plastic-pipe welding machines over a serial cable or Bluetooth, keeps every machine&apos;s records in its store, shows machines and welds with filters and a map, prints PDF reports and exchanges the records with a cloud database.</source>
        <translation>Fusora odczytuje protokoły zgrzewów ze zgrzewarek do rur z tworzyw sztucznych przez kabel szeregowy lub Bluetooth, przechowuje zapisy każdej zgrzewarki, pokazuje zgrzewarki i zgrzewy z filtrami i mapą, drukuje raporty PDF i wymienia zapisy z bazą danych w chmurze.</translation>
    </message>
    <message>
        <source>Welder files named on the command line (plain .txt or scrambled .fsd files, paths or file: URLs) are imported into the store as &quot;Read from files&quot; does. While Fusora runs on the same store, they go to its window and no second window opens.</source>
        <translation>Pliki zgrzewarek podane w wierszu poleceń (zwykłe pliki .txt lub zaszyfrowane .fsd, ścieżki lub adresy file:) są importowane tak, jak robi to &quot;Odczyt z plików&quot;. Gdy Fusora już działa na tej samej pamięci, trafiają do jej okna i drugie okno się nie otwiera.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opcje:</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Pokaż tę pomoc.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>Pokaż wersję programu.</translation>
    </message>
    <message>
        <source>The command line companion fusora-cli works on the same store from scripts.</source>
        <translation>Program wiersza poleceń fusora-cli pracuje na tych samych danych ze skryptów.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>All</source>
        <translation>Wszystkie</translation>
    </message>
</context>
<context>
    <name>ReadMachinePage</name>
    <message>
        <source>Read data</source>
        <translation>Odczyt danych</translation>
    </message>
    <message>
        <source>Receiving data...</source>
        <translation>Odbieranie danych...</translation>
    </message>
    <message>
        <source>Read from files</source>
        <translation>Odczyt z plików</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Odczyt</translation>
    </message>
    <message>
        <source>Read from machine</source>
        <translation>Odczyt z maszyny</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Transmisja szeregowa</translation>
    </message>
    <message>
        <source>Connection error</source>
        <translation>Błąd komunikacji</translation>
    </message>
    <message>
        <source>Device list is empty</source>
        <translation>Lista urządzeń jest pusta</translation>
    </message>
    <message>
        <source>Port opened</source>
        <translation>Port otwarty</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Połącz</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Rozłącz</translation>
    </message>
    <message>
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>Bluetooth is turned off</source>
        <translation>Bluetooth jest wyłączony</translation>
    </message>
    <message>
        <source>GPS module is not valid</source>
        <translation>Moduł GPS jest niedostępny</translation>
    </message>
    <message>
        <source>Searching error</source>
        <translation>Błąd wyszukiwania</translation>
    </message>
    <message>
        <source>Localization service is OFF</source>
        <translation>Usługa lokalizacji jest wyłączona</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Połączono</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Przerwij</translation>
    </message>
    <message>
        <source>No Bluetooth connection</source>
        <translation>Brak połączenia Bluetooth</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Spróbuj ponownie</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Please choose a valid welder file</source>
        <translation>Wybierz prawidłowy plik zgrzewarki</translation>
    </message>
    <message>
        <source>Encrypted files</source>
        <translation type="vanished">Pliki szyfrowane</translation>
    </message>
    <message>
        <source>Unencrypted files</source>
        <translation type="vanished">Pliki nieszyfrowane</translation>
    </message>
    <message>
        <source>The transfer is not finished; leaving ends it and stores nothing</source>
        <translation>Transmisja nie jest zakończona; wyjście ją przerwie i nic nie zostanie zapisane</translation>
    </message>
    <message>
        <source>Not stored</source>
        <translation>Nie zapisano</translation>
    </message>
</context>
<context>
    <name>ReportFinishedDialog</name>
    <message>
        <source>Report ready</source>
        <translation>Raport gotowy</translation>
    </message>
    <message>
        <source>Report not written</source>
        <translation>Raport nie został zapisany</translation>
    </message>
    <message>
        <source>The report could not be written to this file:</source>
        <translation>Nie udało się zapisać raportu do pliku:</translation>
    </message>
    <message>
        <source>The report is open in your PDF viewer. It is kept here until the next report of its kind replaces it:</source>
        <translation>Raport otwarto w przeglądarce PDF. Plik pozostaje tutaj, dopóki nie zastąpi go następny raport tego rodzaju:</translation>
    </message>
    <message>
        <source>No PDF viewer could be started. Open the report yourself; it is kept here until the next report of its kind replaces it:</source>
        <translation>Nie udało się uruchomić przeglądarki PDF. Otwórz raport samodzielnie; plik pozostaje tutaj, dopóki nie zastąpi go następny raport tego rodzaju:</translation>
    </message>
    <message>
        <source>Save a copy…</source>
        <translation>Zapisz kopię…</translation>
    </message>
    <message>
        <source>Show in folder</source>
        <translation>Pokaż w folderze</translation>
    </message>
    <message>
        <source>No file manager could be started.</source>
        <translation>Nie udało się uruchomić menedżera plików.</translation>
    </message>
    <message>
        <source>Save a copy of the report</source>
        <translation>Zapisz kopię raportu</translation>
    </message>
    <message>
        <source>PDF files</source>
        <translation>Pliki PDF</translation>
    </message>
    <message>
        <source>Copy saved: %1</source>
        <translation>Zapisano kopię: %1</translation>
    </message>
    <message>
        <source>The copy could not be saved there.</source>
        <translation>Nie udało się zapisać kopii w tym miejscu.</translation>
    </message>
</context>
<context>
    <name>ReportProgressDialog</name>
    <message>
        <source>Report creating</source>
        <translation>Tworzenie raportu</translation>
    </message>
    <message>
        <source>%1 of %2 pages done</source>
        <translation>Gotowe strony: %1 z %2</translation>
    </message>
    <message>
        <source>Creating report...</source>
        <translation>Tworzenie raportu...</translation>
    </message>
</context>
<context>
    <name>SiteFiguresTab</name>
    <message>
        <source>Welds</source>
        <translation>Zgrzewy</translation>
    </message>
    <message>
        <source>Failed welds</source>
        <translation>Zgrzewy z błędem</translation>
    </message>
    <message>
        <source>Machines</source>
        <translation>Maszyny</translation>
    </message>
    <message>
        <source>Operators</source>
        <translation>Operatorzy</translation>
    </message>
    <message>
        <source>First weld</source>
        <translation>Pierwszy zgrzew</translation>
    </message>
    <message>
        <source>Last weld</source>
        <translation>Ostatni zgrzew</translation>
    </message>
    <message>
        <source>Welds per week</source>
        <translation>Zgrzewy w tygodniu</translation>
    </message>
    <message>
        <source>Welds per day</source>
        <translation>Zgrzewy dziennie</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Poprawny</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Z błędem</translation>
    </message>
    <message>
        <source>Results by error code</source>
        <translation>Wyniki według kodu błędu</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Maszyna</translation>
    </message>
</context>
<context>
    <name>SiteFilterDialog</name>
    <message>
        <source>Filter data</source>
        <translation>Filtrowanie danych</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Nazwy</translation>
    </message>
    <message>
        <source>Investor</source>
        <translation>Inwestor</translation>
    </message>
    <message>
        <source>Contractor</source>
        <translation>Wykonawca</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Maszyna</translation>
    </message>
    <message>
        <source>Weld result</source>
        <translation>Wynik zgrzewu</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Wszystkie</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Poprawny</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
</context>
<context>
    <name>SiteMapTab</name>
    <message>
        <source>Correct</source>
        <translation>Poprawny</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Z błędem</translation>
    </message>
    <message>
        <source>No GPS data</source>
        <translation>Brak danych GPS</translation>
    </message>
    <message>
        <source>No Internet connection</source>
        <translation>Brak połączenia z Internetem</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Spróbuj ponownie</translation>
    </message>
    <message>
        <source>Map of the site&apos;s welds</source>
        <translation>Mapa zgrzewów budowy</translation>
    </message>
</context>
<context>
    <name>SitePage</name>
    <message>
        <source>Correct</source>
        <translation>Poprawny</translation>
    </message>
    <message>
        <source>Unknown code</source>
        <translation>Nieznany kod</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Welds shown: %1 of %2</source>
        <translation>Pokazane zgrzewy: %1 z %2</translation>
    </message>
    <message>
        <source>Weld nr</source>
        <translation>Zgrzew nr</translation>
    </message>
    <message>
        <source>Machine</source>
        <translation>Maszyna</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Investor</source>
        <translation>Inwestor</translation>
    </message>
    <message>
        <source>Contractor</source>
        <translation>Wykonawca</translation>
    </message>
    <message>
        <source>No welds meet the filter criteria</source>
        <translation>Żaden zgrzew nie spełnia kryteriów filtra</translation>
    </message>
    <message>
        <source>No welds of this site</source>
        <translation>Brak zgrzewów tej budowy</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtruj</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>Welds</source>
        <translation>Zgrzewy</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <source>Figures</source>
        <translation>Zestawienie</translation>
    </message>
    <message>
        <source>Report creating</source>
        <translation type="vanished">Tworzenie raportu</translation>
    </message>
    <message>
        <source>Creating report...</source>
        <translation type="vanished">Tworzenie raportu...</translation>
    </message>
    <message>
        <source>Welds of the site</source>
        <translation>Zgrzewy budowy</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabela</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Kolumny</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
</context>
<context>
    <name>SiteTally</name>
    <message>
        <source>Welds</source>
        <translation>Zgrzewy</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Z błędem</translation>
    </message>
    <message>
        <source>Error rate</source>
        <translation>Odsetek błędów</translation>
    </message>
</context>
<context>
    <name>SitesPage</name>
    <message>
        <source>Sites</source>
        <translation>Budowy</translation>
    </message>
    <message>
        <source>Search sites</source>
        <translation>Szukaj budów</translation>
    </message>
    <message>
        <source>Machines: %1</source>
        <translation>Maszyny: %1</translation>
    </message>
    <message>
        <source>Welds: %1</source>
        <translation>Zgrzewy: %1</translation>
    </message>
    <message>
        <source>Operators: %1</source>
        <translation>Operatorzy: %1</translation>
    </message>
    <message>
        <source>Last weld: %1</source>
        <translation>Ostatni zgrzew: %1</translation>
    </message>
    <message>
        <source>Errors: %1</source>
        <translation>Błędy: %1</translation>
    </message>
    <message>
        <source>No errors</source>
        <translation>Bez błędów</translation>
    </message>
    <message>
        <source>No site matches the search</source>
        <translation>Żadna budowa nie pasuje do wyszukiwania</translation>
    </message>
    <message>
        <source>No welds name a construction site</source>
        <translation>Żaden zgrzew nie podaje budowy</translation>
    </message>
    <message>
        <source>Welds without a construction site: %1</source>
        <translation>Zgrzewy bez budowy: %1</translation>
    </message>
</context>
<context>
    <name>StoreAccess</name>
    <message>
        <source>no permission to write in %1</source>
        <translation>brak uprawnień do zapisu w %1</translation>
    </message>
    <message>
        <source>%1 is on a read-only file system</source>
        <translation>%1 leży w systemie plików tylko do odczytu</translation>
    </message>
    <message>
        <source>the disk holding %1 is full</source>
        <translation>dysk z %1 jest pełny</translation>
    </message>
</context>
<context>
    <name>WeldCheck</name>
    <message>
        <source>Cannot judge: the weld number of the weld in place %1 is not a number</source>
        <translation>Nie można ocenić: numer zgrzewu na pozycji %1 nie jest liczbą</translation>
    </message>
    <message>
        <source>Weld number %1 is held by %2 welds (dated %3); each number names one weld</source>
        <translation>Numer zgrzewu %1 ma %2 zgrzewy (z datami %3); każdy numer oznacza jeden zgrzew</translation>
    </message>
    <message>
        <source>Weld number %1 is missing between the first and the last stored weld: a record the machine made that the store lacks</source>
        <translation>Brak zgrzewu numer %1 między pierwszym a ostatnim zapisanym zgrzewem: maszyna wykonała protokół, którego brakuje w magazynie</translation>
    </message>
    <message>
        <source>Weld numbers %1 to %2 are missing between the first and the last stored weld: %3 records the machine made that the store lacks</source>
        <translation>Brak zgrzewów o numerach od %1 do %2 między pierwszym a ostatnim zapisanym zgrzewem: maszyna wykonała %3 protokołów, których brakuje w magazynie</translation>
    </message>
    <message>
        <source>Cannot judge: the date of weld %1 cannot be read</source>
        <translation>Nie można ocenić: nie da się odczytać daty zgrzewu %1</translation>
    </message>
    <message>
        <source>Weld %1 is dated %2, before weld %3 dated %4: the dates go backwards</source>
        <translation>Zgrzew %1 ma datę %2, wcześniejszą niż zgrzew %3 z datą %4: daty cofają się</translation>
    </message>
    <message>
        <source>Weld %1 is dated %2, more than %3 h after the time of the check (%4)</source>
        <translation>Zgrzew %1 ma datę %2, ponad %3 h po czasie sprawdzenia (%4)</translation>
    </message>
    <message>
        <source>Weld %1: its required alignment pressure (reqAlignP) implies a cylinder area of %2 mm² (10 · π · (d − e) · e · unitP / reqAlignP), the machine&apos;s welds %3 mm², within ±%4 %</source>
        <translation>Zgrzew %1: jego wymagane ciśnienie wyrównania (reqAlignP) oznacza powierzchnię siłownika %2 mm² (10 · π · (d − e) · e · unitP / reqAlignP), zgrzewy maszyny %3 mm², z tolerancją ±%4 %</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>Krytyczne</translation>
    </message>
    <message>
        <source>Advisory</source>
        <translation>Do sprawdzenia</translation>
    </message>
    <message>
        <source>Cannot judge</source>
        <translation>Nie można ocenić</translation>
    </message>
    <message>
        <source>No finding</source>
        <translation>Bez uwag</translation>
    </message>
    <message>
        <source>Required value of the record</source>
        <translation>Wartość wymagana z protokołu</translation>
    </message>
    <message>
        <source>Cannot judge: %1 is missing</source>
        <translation>Nie można ocenić: brak %1</translation>
    </message>
    <message>
        <source>Cannot judge: %1 is not a number</source>
        <translation>Nie można ocenić: %1 nie jest liczbą</translation>
    </message>
    <message>
        <source>Cannot judge: %1 is not above zero</source>
        <translation>Nie można ocenić: %1 nie jest większe od zera</translation>
    </message>
    <message>
        <source>Cannot judge: the profile %1 gives no figure %2</source>
        <translation>Nie można ocenić: profil %1 nie podaje wartości %2</translation>
    </message>
    <message>
        <source>The wall thickness (calcWall) agrees with diameter / SDR = %1 mm within ±%2 mm</source>
        <translation>Grubość ścianki (calcWall) zgadza się ze średnicą / SDR = %1 mm z tolerancją ±%2 mm</translation>
    </message>
    <message>
        <source>The heating plate temperature (heatPlateT) keeps within ±%1 °C of the required %2 °C; beyond ±%3 °C it is critical</source>
        <translation>Temperatura płyty grzewczej (heatPlateT) mieści się w ±%1 °C od wymaganej %2 °C; poza ±%3 °C odchyłka jest krytyczna</translation>
    </message>
    <message>
        <source>The required cooling pressure (reqCoolP) equals the required alignment pressure %1 bar within ±%2 bar</source>
        <translation>Wymagane ciśnienie studzenia (reqCoolP) równa się wymaganemu ciśnieniu wyrównania %1 bar z tolerancją ±%2 bar</translation>
    </message>
    <message>
        <source>The heating-up (heatUpTime) lasts at least the required %1 s</source>
        <translation>Dogrzewanie (heatUpTime) trwa co najmniej wymagane %1 s</translation>
    </message>
    <message>
        <source>The heating-up (heatUpTime) lasts at most %1 % longer than the required %2 s</source>
        <translation>Dogrzewanie (heatUpTime) trwa najwyżej o %1 % dłużej niż wymagane %2 s</translation>
    </message>
    <message>
        <source>The cooling (coolTime) lasts at least the required %1 min</source>
        <translation>Studzenie (coolTime) trwa co najmniej wymagane %1 min</translation>
    </message>
    <message>
        <source>The required heating plate temperature (reqHeatPlateT) lies within the guideline&apos;s %1 … %2 °C</source>
        <translation>Wymagana temperatura płyty grzewczej (reqHeatPlateT) mieści się w zakresie wytycznej %1 … %2 °C</translation>
    </message>
    <message>
        <source>The unit pressure (unitP) is the guideline&apos;s %1 ± %2 N/mm²</source>
        <translation>Docisk jednostkowy (unitP) wynosi tyle, co w wytycznej: %1 ± %2 N/mm²</translation>
    </message>
    <message>
        <source>The heat-soak pressure (heatUpP) stays near drag: within ±%1 bar (%2 N/mm²)</source>
        <translation>Ciśnienie dogrzewania (heatUpP) pozostaje bliskie ciśnieniu posuwu: w granicach ±%1 bar (%2 N/mm²)</translation>
    </message>
    <message>
        <source>Cannot judge: the profile %1 has no table for it</source>
        <translation>Nie można ocenić: profil %1 nie ma dla tego tabeli</translation>
    </message>
    <message>
        <source>Cannot judge: a %1 mm wall lies beyond the guideline&apos;s table (up to %2 mm)</source>
        <translation>Nie można ocenić: ścianka %1 mm wykracza poza tabelę wytycznej (do %2 mm)</translation>
    </message>
    <message>
        <source>The required heating-up (reqHeatUpTime) is the guideline&apos;s %1 s for a %2 mm wall, at most %3 % longer</source>
        <translation>Wymagany czas dogrzewania (reqHeatUpTime) to %1 s z wytycznej dla ścianki %2 mm, najwyżej o %3 % dłuższy</translation>
    </message>
    <message>
        <source>The required cooling (reqCoolTime) is at least the guideline&apos;s %1 min for a %2 mm wall at %3 °C</source>
        <translation>Wymagany czas studzenia (reqCoolTime) to co najmniej %1 min z wytycznej dla ścianki %2 mm przy %3 °C</translation>
    </message>
    <message>
        <source>The ambient temperature (temp) lies within the working range %1 … %2 °C</source>
        <translation>Temperatura otoczenia (temp) mieści się w zakresie pracy %1 … %2 °C</translation>
    </message>
    <message>
        <source>The alignment pressure (alignP) keeps within ±%1 bar of the required %2 bar (±%3 N/mm² at a unit pressure of %4 N/mm²); beyond ±%5 bar it is critical</source>
        <translation>Ciśnienie wyrównania (alignP) mieści się w ±%1 bar od wymaganego %2 bar (±%3 N/mm² przy docisku jednostkowym %4 N/mm²); poza ±%5 bar odchyłka jest krytyczna</translation>
    </message>
    <message>
        <source>The cooling pressure (coolP) keeps within ±%1 bar of the required %2 bar (±%3 N/mm² at a unit pressure of %4 N/mm²); beyond ±%5 bar it is critical</source>
        <translation>Ciśnienie studzenia (coolP) mieści się w ±%1 bar od wymaganego %2 bar (±%3 N/mm² przy docisku jednostkowym %4 N/mm²); poza ±%5 bar odchyłka jest krytyczna</translation>
    </message>
    <message>
        <source>The changeover (changeoverTime) lasts at most the machine&apos;s maximum %1 s</source>
        <translation>Przestawienie (changeoverTime) trwa najwyżej tyle, ile maksimum maszyny: %1 s</translation>
    </message>
    <message>
        <source>The build-up to joining pressure (joinTime) lasts at most the machine&apos;s maximum %1 s</source>
        <translation>Narost ciśnienia łączenia (joinTime) trwa najwyżej tyle, ile maksimum maszyny: %1 s</translation>
    </message>
    <message>
        <source>The machine&apos;s maximum changeover (maxChangeoverTime) is at most the guideline&apos;s %1 s for a %2 mm wall</source>
        <translation>Maksymalny czas przestawienia maszyny (maxChangeoverTime) wynosi najwyżej %1 s z wytycznej dla ścianki %2 mm</translation>
    </message>
    <message>
        <source>The machine&apos;s maximum build-up (maxJoinTime) is at most the guideline&apos;s %1 s for a %2 mm wall</source>
        <translation>Maksymalny czas narostu ciśnienia maszyny (maxJoinTime) wynosi najwyżej %1 s z wytycznej dla ścianki %2 mm</translation>
    </message>
    <message>
        <source>The corrected welding time (corTime) lies within %1 … %2 s: the set %3 s corrected for %4 °C (longer when colder than 20 °C, shorter when warmer)</source>
        <translation>Skorygowany czas zgrzewania (corTime) mieści się w zakresie %1 … %2 s: zadane %3 s skorygowane dla %4 °C (dłużej, gdy zimniej niż 20 °C, krócej, gdy cieplej)</translation>
    </message>
    <message>
        <source>barcode format not known</source>
        <translation>nieznany format kodu kreskowego</translation>
    </message>
    <message>
        <source>The pipe diameter (diameter) is the fitting&apos;s %1 mm of its barcode</source>
        <translation>Średnica rury (diameter) równa się średnicy kształtki %1 mm z jej kodu kreskowego</translation>
    </message>
    <message>
        <source>Cannot judge: the barcode gives no %1</source>
        <translation>Nie można ocenić: kod kreskowy nie podaje %1</translation>
    </message>
    <message>
        <source>The welding voltage (voltage) keeps within ±%1 % of the fitting&apos;s %2 V of its barcode; beyond ±%3 % it is critical</source>
        <translation>Napięcie zgrzewania (voltage) mieści się w ±%1 % od napięcia kształtki %2 V z jej kodu kreskowego; poza ±%3 % odchyłka jest krytyczna</translation>
    </message>
    <message>
        <source>The set welding time (setTime) keeps within ±%1 % of the fitting&apos;s %2 s of its barcode</source>
        <translation>Zadany czas zgrzewania (setTime) mieści się w ±%1 % od czasu kształtki %2 s z jej kodu kreskowego</translation>
    </message>
    <message>
        <source>Cannot judge: the weld was made in hand mode, without TWR</source>
        <translation>Nie można ocenić: zgrzew wykonano w trybie ręcznym, bez TWR</translation>
    </message>
    <message>
        <source>The corrected resistance (corResist) is the measured %1 mΩ brought from %2 °C to 20 °C with TWR %3: %4 mΩ within ±%5 mΩ</source>
        <translation>Skorygowana rezystancja (corResist) to zmierzone %1 mΩ przeliczone z %2 °C na 20 °C przy TWR %3: %4 mΩ z tolerancją ±%5 mΩ</translation>
    </message>
    <message>
        <source>The total time (totalTime) is at least the time of phase 1, %1 s</source>
        <translation>Czas całkowity (totalTime) jest nie krótszy niż czas fazy 1, %1 s</translation>
    </message>
    <message>
        <source>The weld runs under resistance control (TWR &quot;-&quot;: made in hand mode)</source>
        <translation>Zgrzew przebiega z kontrolą rezystancji (TWR &quot;-&quot;: wykonany w trybie ręcznym)</translation>
    </message>
    <message>
        <source>Cannot judge: the weld has no pressure samples</source>
        <translation>Nie można ocenić: zgrzew nie ma próbek ciśnienia</translation>
    </message>
    <message>
        <source>Cannot judge: a pressure sample is not a number</source>
        <translation>Nie można ocenić: próbka ciśnienia nie jest liczbą</translation>
    </message>
    <message>
        <source>Cannot judge: the pressure curve&apos;s phases cannot be told apart</source>
        <translation>Nie można ocenić: nie da się rozróżnić faz krzywej ciśnienia</translation>
    </message>
    <message>
        <source>The alignment plateau of the pressure curve keeps within ±%1 bar of the required %2 bar above drag</source>
        <translation>Plateau wyrównania na krzywej ciśnienia mieści się w ±%1 bar od wymaganych %2 bar ponad ciśnienie posuwu</translation>
    </message>
    <message>
        <source>The alignment plateau of the pressure curve agrees with the recorded alignment pressure (alignP) %1 bar within ±%2 bar</source>
        <translation>Plateau wyrównania na krzywej ciśnienia zgadza się z zapisanym ciśnieniem wyrównania (alignP) %1 bar z tolerancją ±%2 bar</translation>
    </message>
    <message>
        <source>The heat soak of the pressure curve agrees with the recorded heat-soak pressure (heatUpP) %1 bar within ±%2 bar</source>
        <translation>Dogrzewanie na krzywej ciśnienia zgadza się z zapisanym ciśnieniem dogrzewania (heatUpP) %1 bar z tolerancją ±%2 bar</translation>
    </message>
    <message>
        <source>The heat soak of the pressure curve lasts at least the required %1 s (less %2 s for the samples&apos; spacing)</source>
        <translation>Dogrzewanie na krzywej ciśnienia trwa co najmniej wymagane %1 s (minus %2 s na odstęp próbek)</translation>
    </message>
    <message>
        <source>The heat soak of the pressure curve agrees with the recorded heating-up (heatUpTime) %1 s within ±%2 s</source>
        <translation>Dogrzewanie na krzywej ciśnienia zgadza się z zapisanym czasem dogrzewania (heatUpTime) %1 s z tolerancją ±%2 s</translation>
    </message>
    <message>
        <source>The changeover gap of the pressure curve lasts at most the machine&apos;s maximum %1 s (and %2 s for the samples&apos; spacing)</source>
        <translation>Przerwa na przestawienie na krzywej ciśnienia trwa najwyżej tyle, ile maksimum maszyny %1 s (plus %2 s na odstęp próbek)</translation>
    </message>
    <message>
        <source>The changeover gap of the pressure curve agrees with the recorded changeover (changeoverTime) %1 s within ±%2 s</source>
        <translation>Przerwa na przestawienie na krzywej ciśnienia zgadza się z zapisanym czasem przestawienia (changeoverTime) %1 s z tolerancją ±%2 s</translation>
    </message>
    <message>
        <source>The build-up of the pressure curve lasts at most the machine&apos;s maximum %1 s (and %2 s for the samples&apos; spacing)</source>
        <translation>Narost ciśnienia na krzywej trwa najwyżej tyle, ile maksimum maszyny %1 s (plus %2 s na odstęp próbek)</translation>
    </message>
    <message>
        <source>The build-up of the pressure curve agrees with the recorded build-up (joinTime) %1 s within ±%2 s</source>
        <translation>Narost ciśnienia na krzywej zgadza się z zapisanym czasem narostu (joinTime) %1 s z tolerancją ±%2 s</translation>
    </message>
    <message>
        <source>The cooling of the pressure curve keeps within ±%1 bar of the required %2 bar above drag</source>
        <translation>Studzenie na krzywej ciśnienia mieści się w ±%1 bar od wymaganych %2 bar ponad ciśnienie posuwu</translation>
    </message>
    <message>
        <source>The cooling of the pressure curve agrees with the recorded cooling pressure (coolP) %1 bar within ±%2 bar</source>
        <translation>Studzenie na krzywej ciśnienia zgadza się z zapisanym ciśnieniem studzenia (coolP) %1 bar z tolerancją ±%2 bar</translation>
    </message>
    <message>
        <source>The cooling of the pressure curve lasts at least the required %1 min (less %2 min for the samples&apos; spacing)</source>
        <translation>Studzenie na krzywej ciśnienia trwa co najmniej wymagane %1 min (minus %2 min na odstęp próbek)</translation>
    </message>
    <message>
        <source>The cooling of the pressure curve agrees with the recorded cooling (coolTime) %1 min within ±%2 min</source>
        <translation>Studzenie na krzywej ciśnienia zgadza się z zapisanym czasem studzenia (coolTime) %1 min z tolerancją ±%2 min</translation>
    </message>
    <message>
        <source>The recorded cooling (coolTime) %1 min is no shorter than the cooling the pressure curve shows before its samples end (within %2 min)</source>
        <translation>Zapisany czas studzenia (coolTime) %1 min nie jest krótszy niż studzenie widoczne na krzywej ciśnienia przed końcem próbek (z tolerancją %2 min)</translation>
    </message>
    <message>
        <source>Required values</source>
        <translation>Wartości wymagane</translation>
    </message>
    <message>
        <source>Cannot judge: the pressure curve shows no heat soak</source>
        <translation>Nie można ocenić: krzywa ciśnienia nie pokazuje dogrzewania</translation>
    </message>
    <message>
        <source>Cannot judge: the pressure curve shows no changeover gap</source>
        <translation>Nie można ocenić: krzywa ciśnienia nie pokazuje przerwy na przestawienie</translation>
    </message>
    <message>
        <source>Cannot judge: the pressure curve shows no build-up to joining pressure</source>
        <translation>Nie można ocenić: krzywa ciśnienia nie pokazuje narostu do ciśnienia łączenia</translation>
    </message>
    <message>
        <source>Cannot judge: the pressure curve shows no cooling under joining pressure</source>
        <translation>Nie można ocenić: krzywa ciśnienia nie pokazuje studzenia pod ciśnieniem łączenia</translation>
    </message>
    <message>
        <source>The recorded heating-up (heatUpTime) %1 s is no shorter than the heat soak the pressure curve shows before its samples end (within %2 s)</source>
        <translation>Zapisany czas dogrzewania (heatUpTime) %1 s nie jest krótszy niż dogrzewanie widoczne na krzywej ciśnienia przed końcem próbek (z tolerancją %2 s)</translation>
    </message>
    <message>
        <source>Cannot judge: the pressure samples end before the changeover</source>
        <translation>Nie można ocenić: próbki ciśnienia kończą się przed przestawieniem</translation>
    </message>
    <message>
        <source>Cannot judge: the pressure samples end before the cooling</source>
        <translation>Nie można ocenić: próbki ciśnienia kończą się przed studzeniem</translation>
    </message>
    <message>
        <source>The recorded changeover (changeoverTime) %1 s is no shorter than the gap the pressure curve shows before its samples end (within %2 s)</source>
        <translation>Zapisany czas przestawienia (changeoverTime) %1 s nie jest krótszy niż przerwa widoczna na krzywej ciśnienia przed końcem próbek (z tolerancją %2 s)</translation>
    </message>
    <message>
        <source>The recorded build-up (joinTime) %1 s is no shorter than the build-up the pressure curve shows before its samples end (within %2 s)</source>
        <translation>Zapisany czas narostu ciśnienia (joinTime) %1 s nie jest krótszy niż narost widoczny na krzywej ciśnienia przed końcem próbek (z tolerancją %2 s)</translation>
    </message>
    <message>
        <source>The machine&apos;s stored welds</source>
        <translation>Zapisane zgrzewy maszyny</translation>
    </message>
</context>
<context>
    <name>WeldDateRange</name>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Date from</source>
        <translation>Data od</translation>
    </message>
    <message>
        <source>Date to</source>
        <translation>Data do</translation>
    </message>
</context>
<context>
    <name>WeldExporter</name>
    <message>
        <source>Export welds</source>
        <translation>Eksport zgrzewów</translation>
    </message>
    <message>
        <source>Welds to write: %1</source>
        <translation>Zgrzewy do zapisania: %1</translation>
    </message>
    <message>
        <source>CSV for spreadsheets</source>
        <translation>CSV dla arkuszy kalkulacyjnych</translation>
    </message>
    <message>
        <source>JSON for scripts</source>
        <translation>JSON dla skryptów</translation>
    </message>
    <message>
        <source>Field separator</source>
        <translation>Separator pól</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>Przecinek</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Średnik</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>Captions and results in</source>
        <translation>Nagłówki i wyniki w języku</translation>
    </message>
    <message>
        <source>JSON files</source>
        <translation>Pliki JSON</translation>
    </message>
    <message>
        <source>CSV files</source>
        <translation>Pliki CSV</translation>
    </message>
    <message>
        <source>Writing the welds…</source>
        <translation>Zapisywanie zgrzewów…</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>Wyeksportowano</translation>
    </message>
    <message>
        <source>Not exported</source>
        <translation>Nie wyeksportowano</translation>
    </message>
</context>
<context>
    <name>WeldTableView</name>
    <message>
        <source>Machine</source>
        <translation>Maszyna</translation>
    </message>
    <message>
        <source>Nr</source>
        <translation>Nr</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Czas</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Budowa</translation>
    </message>
    <message>
        <source>Diameter</source>
        <translation>Średnica</translation>
    </message>
    <message>
        <source>SDR / fitting</source>
        <translation>SDR / kształtka</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Wynik</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Sortuj według</translation>
    </message>
    <message>
        <source>Weld table</source>
        <translation>Tabela zgrzewów</translation>
    </message>
</context>
<context>
    <name>WelderPage</name>
    <message>
        <source>Welder type</source>
        <translation>Rodzaj zgrzewarki</translation>
    </message>
    <message>
        <source>Machine type</source>
        <translation>Typ maszyny</translation>
    </message>
    <message>
        <source>Machine nr</source>
        <translation>Numer maszyny</translation>
    </message>
    <message>
        <source>Configuration nr</source>
        <translation>Numer konfiguracyjny</translation>
    </message>
    <message>
        <source>Producer</source>
        <translation>Producent</translation>
    </message>
    <message>
        <source>Program version</source>
        <translation>Wersja programu</translation>
    </message>
    <message>
        <source>Weld count</source>
        <translation>Liczba zgrzewów</translation>
    </message>
    <message>
        <source>Global weld count</source>
        <translation>Gl. liczba zgrzewów</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>Poprawny</translation>
    </message>
    <message>
        <source>Unknown code</source>
        <translation>Nieznany kod</translation>
    </message>
    <message>
        <source>Weld nr</source>
        <translation>Zgrzew nr</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Weld result</source>
        <translation>Wynik zgrzewu</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Wszystkie</translation>
    </message>
    <message>
        <source>Data saving completed</source>
        <translation type="vanished">Zapis danych zakończony</translation>
    </message>
    <message>
        <source>No Internet connection</source>
        <translation>Brak połączenia z Internetem</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Spróbuj ponownie</translation>
    </message>
    <message>
        <source>Investor</source>
        <translation>Inwestor</translation>
    </message>
    <message>
        <source>Contractor</source>
        <translation>Wykonawca</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Construction</source>
        <translation>Budowa</translation>
    </message>
    <message>
        <source>No welds in memory</source>
        <translation>Brak zgrzewów w pamięci</translation>
    </message>
    <message>
        <source>No welds meet the filter criteria</source>
        <translation>Żaden zgrzew nie spełnia kryteriów filtra</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtruj</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapis</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Welds</source>
        <translation>Zgrzewy</translation>
    </message>
    <message>
        <source>Report selection</source>
        <translation>Wybór raportu</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Ogólny</translation>
    </message>
    <message>
        <source>Detailed</source>
        <translation>Szczegółowy</translation>
    </message>
    <message>
        <source>Report creating</source>
        <translation type="vanished">Tworzenie raportu</translation>
    </message>
    <message>
        <source>Creating report...</source>
        <translation type="vanished">Tworzenie raportu...</translation>
    </message>
    <message>
        <source>Please choose a folder</source>
        <translation>Wybierz folder</translation>
    </message>
    <message>
        <source>Data saving</source>
        <translation>Zapis danych</translation>
    </message>
    <message>
        <source>Saving data...</source>
        <translation>Zapisywanie danych...</translation>
    </message>
    <message>
        <source>Filter data</source>
        <translation>Filtrowanie danych</translation>
    </message>
    <message>
        <source>Date from</source>
        <translation>Data od</translation>
    </message>
    <message>
        <source>Date to</source>
        <translation>Data do</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Nazwy</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Set date</source>
        <translation>Ustaw datę</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Rok</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Miesiąc</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dzień</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Godzina</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minuta</translation>
    </message>
    <message>
        <source>Transferring data...</source>
        <translation>Transfer danych...</translation>
    </message>
    <message>
        <source>An incorrect user password has been entered. Try again</source>
        <translation>Wprowadzono nieprawidłowe hasło użytkownika. Spróbuj ponownie</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Get</source>
        <translation>Pobierz</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Logowanie</translation>
    </message>
    <message>
        <source>Please enter the user&apos;s password</source>
        <translation>Wpisz hasło użytkownika</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message>
        <source>Data transferring</source>
        <translation>Transfer danych</translation>
    </message>
    <message>
        <source>Remember password</source>
        <translation>Pamiętanie hasła</translation>
    </message>
    <message>
        <source>Do you want to remember your password?</source>
        <translation>Czy chcesz zapamiętać swoje hasło?</translation>
    </message>
    <message>
        <source>Password store</source>
        <translation>Magazyn haseł</translation>
    </message>
    <message>
        <source>No password store is available on this computer, so the password cannot be remembered. Fusora will ask for it each time.</source>
        <translation>Na tym komputerze nie ma dostępnego magazynu haseł, więc nie można zapamiętać hasła. Fusora będzie pytać o nie za każdym razem.</translation>
    </message>
    <message>
        <source>Filtered: %1 of %2 welds</source>
        <translation type="vanished">Filtr: %1 z %2 zgrzewów</translation>
    </message>
    <message>
        <source>Weld nr %1 is not in the list</source>
        <translation>Zgrzewu nr %1 nie ma na liście</translation>
    </message>
    <message>
        <source>Go to weld nr</source>
        <translation>Przejdź do zgrzewu nr</translation>
    </message>
    <message>
        <source>Replace file?</source>
        <translation>Zastąpić plik?</translation>
    </message>
    <message>
        <source>The file %1 already exists. Do you want to replace it?</source>
        <translation>Plik %1 już istnieje. Czy chcesz go zastąpić?</translation>
    </message>
    <message>
        <source>Not received</source>
        <translation>Nie pobrano</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nie wysłano</translation>
    </message>
    <message numerus="yes">
        <source>Filtered: %1 of %n welds</source>
        <translation>
            <numerusform>Filtr: %1 z %n zgrzewu</numerusform>
            <numerusform>Filtr: %1 z %n zgrzewów</numerusform>
            <numerusform>Filtr: %1 z %n zgrzewów</numerusform>
        </translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>Nie zapisano</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabela</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Kolumny</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Eksport</translation>
    </message>
    <message>
        <source>Selected welds: %1</source>
        <translation>Wybrane zgrzewy: %1</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Fusora</source>
        <translation>Fusora</translation>
    </message>
    <message>
        <source>Add machine</source>
        <translation>Dodaj maszynę</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message>
        <source>About Qt</source>
        <translation>Środowisko Qt</translation>
    </message>
    <message>
        <source>About Torvalen</source>
        <translation>Firma Torvalen</translation>
    </message>
    <message>
        <source>About Fusora</source>
        <translation>Program Fusora</translation>
    </message>
    <message>
        <source>Welders</source>
        <translation>Zgrzewarki</translation>
    </message>
    <message>
        <source>No welders in memory</source>
        <translation>Brak zgrzewarek w pamięci</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Odczyt</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>Restart required</source>
        <translation>Potrzebny restart</translation>
    </message>
    <message>
        <source>Delete welder</source>
        <translation>Usuwanie zgrzewarki</translation>
    </message>
    <message>
        <source>Do you want to remove the welding machine?</source>
        <translation>Czy chcesz usunąć zgrzewarkę?</translation>
    </message>
    <message>
        <source>The welder could not be removed</source>
        <translation>Zgrzewarka nie może zostać usunięta</translation>
    </message>
    <message>
        <source>The welder has been removed</source>
        <translation>Zgrzewarka została usunięta</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;About Qt&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Fusora is built with Qt, a C++ toolkit for writing applications with graphical user interfaces that run on many platforms from one code base.&lt;/p&gt;&lt;p&gt;Qt runs on the desktop systems Microsoft Windows, macOS and Linux, on the mobile systems Android and iOS, and on a wide range of embedded devices.&lt;/p&gt;&lt;p&gt;Qt is offered under commercial licences for closed-source development and under the open-source licences GNU LGPL version 3 and GNU GPL versions 2 and 3. Fusora uses Qt under the terms of the GNU LGPL version 3.&lt;/p&gt;&lt;p&gt;Qt and the Qt logo are trademarks of The Qt Company Ltd. Other product names may be trademarks of their owners.&lt;/p&gt;&lt;p&gt;More about Qt: &lt;a href=&quot;https://www.qt.io/&quot;&gt;www.qt.io&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;O środowisku Qt&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Fusora powstała w Qt, zestawie narzędzi C++ do tworzenia aplikacji z graficznym interfejsem użytkownika, które z jednego kodu źródłowego działają na wielu platformach.&lt;/p&gt;&lt;p&gt;Qt działa w systemach komputerów stacjonarnych Microsoft Windows, macOS i Linux, w systemach mobilnych Android i iOS oraz na wielu urządzeniach wbudowanych.&lt;/p&gt;&lt;p&gt;Qt jest dostępne na licencjach komercyjnych do tworzenia oprogramowania o zamkniętym kodzie oraz na licencjach otwartych GNU LGPL w wersji 3 i GNU GPL w wersjach 2 i 3. Fusora korzysta z Qt na warunkach licencji GNU LGPL w wersji 3.&lt;/p&gt;&lt;p&gt;Qt i logo Qt są znakami towarowymi firmy The Qt Company Ltd. Inne nazwy produktów mogą być znakami towarowymi ich właścicieli.&lt;/p&gt;&lt;p&gt;Więcej o Qt: &lt;a href=&quot;https://www.qt.io/&quot;&gt;www.qt.io&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Torvalen&lt;/b&gt; designs and builds welding machines for plastic pipes: butt-fusion welders for polyethylene and polypropylene pipes, electrofusion welders for fittings, and machines for the joints of pre-insulated district-heating pipes.&lt;/p&gt;&lt;p&gt;Every Torvalen machine keeps the protocol of each weld it makes. Fusora reads these records from the machine over a cable or Bluetooth, keeps them, prints them as reports and shares them through the cloud, so that every joint of a pipeline can be traced back to its day, its operator and the values of its weld.&lt;/p&gt;&lt;p&gt;Torvalen also trains welders, services and calibrates machines, and helps site managers document the construction of their pipelines.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;https://www.torvalen.pl/&quot;&gt;www.torvalen.pl&lt;/a&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Torvalen&lt;/b&gt; projektuje i produkuje zgrzewarki do rur z tworzyw sztucznych: zgrzewarki doczołowe do rur z polietylenu i polipropylenu, zgrzewarki elektrooporowe do kształtek oraz maszyny do łączenia rur preizolowanych sieci ciepłowniczych.&lt;/p&gt;&lt;p&gt;Każda maszyna Torvalen zapisuje protokół każdego wykonanego zgrzewu. Fusora odczytuje te zapisy z maszyny przez kabel lub Bluetooth, przechowuje je, drukuje w postaci raportów i udostępnia w chmurze, dzięki czemu każde połączenie rurociągu można powiązać z dniem, operatorem i parametrami jego zgrzewu.&lt;/p&gt;&lt;p&gt;Torvalen szkoli także zgrzewaczy, serwisuje i kalibruje maszyny oraz pomaga kierownikom budów dokumentować budowę rurociągów.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;https://www.torvalen.pl/&quot;&gt;www.torvalen.pl&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Version from</source>
        <translation>Wersja z</translation>
    </message>
    <message>
        <source>Loading files...</source>
        <translation>Wczytywanie plików...</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Witaj</translation>
    </message>
    <message>
        <source>%1 of %2 machines</source>
        <translation type="vanished">%1 z %2 maszyn</translation>
    </message>
    <message>
        <source>Search machines</source>
        <translation>Szukaj maszyn</translation>
    </message>
    <message>
        <source>Welds: %1</source>
        <translation>Zgrzewy: %1</translation>
    </message>
    <message>
        <source>Last weld: %1</source>
        <translation>Ostatni zgrzew: %1</translation>
    </message>
    <message>
        <source>Errors: %1</source>
        <translation>Błędy: %1</translation>
    </message>
    <message>
        <source>No errors</source>
        <translation>Bez błędów</translation>
    </message>
    <message>
        <source>No machine matches the search</source>
        <translation>Żadna maszyna nie pasuje do wyszukiwania</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Cofnij</translation>
    </message>
    <message>
        <source>The welder has been restored</source>
        <translation>Zgrzewarka została przywrócona</translation>
    </message>
    <message>
        <source>The welder could not be restored</source>
        <translation>Nie udało się przywrócić zgrzewarki</translation>
    </message>
    <message>
        <source>The welder %1 has been removed from the store by another program.</source>
        <translation>Zgrzewarka %1 została usunięta z pamięci przez inny program.</translation>
    </message>
    <message>
        <source>Sites</source>
        <translation>Budowy</translation>
    </message>
    <message>
        <source>Leave the page?</source>
        <translation>Opuścić stronę?</translation>
    </message>
    <message>
        <source>The new language takes effect at the next start of Fusora.</source>
        <translation>Nowy język zacznie obowiązywać po ponownym uruchomieniu programu Fusora.</translation>
    </message>
    <message>
        <source>Cancelled; the welder was not removed</source>
        <translation>Anulowano; zgrzewarki nie usunięto</translation>
    </message>
    <message>
        <source>Cancelled; the welder was not restored</source>
        <translation>Anulowano; zgrzewarki nie przywrócono</translation>
    </message>
    <message>
        <source>Not removed</source>
        <translation>Nie usunięto</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n machines</source>
        <translation>
            <numerusform>%1 z %n maszyny</numerusform>
            <numerusform>%1 z %n maszyn</numerusform>
            <numerusform>%1 z %n maszyn</numerusform>
        </translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Proszę czekać</translation>
    </message>
    <message>
        <source>Waiting for another Fusora window or fusora-cli to finish with this machine…</source>
        <translation>Czekam, aż inne okno programu Fusora lub fusora-cli skończy pracę z tą zgrzewarką…</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Instrukcja</translation>
    </message>
    <message>
        <source>The welder %1 was not restored: another program has stored it again since it was removed. Merge the removed copy into it? Nothing is lost either way: the removed copy stays in the Removed folder.</source>
        <translation>Nie przywrócono zgrzewarki %1: od jej usunięcia inny program zapisał ją ponownie. Scalić z nią usuniętą kopię? W żadnym wypadku nic nie zginie: usunięta kopia zostaje w folderze Removed.</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>Scal</translation>
    </message>
    <message>
        <source>The removed copy has been merged into the welder</source>
        <translation>Usuniętą kopię scalono ze zgrzewarką</translation>
    </message>
</context>
</TS>

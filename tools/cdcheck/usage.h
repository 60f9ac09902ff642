// The text of `cdcheck --help`.
#pragma once

namespace cdcheck {

inline constexpr char kUsage[] = R"USAGE(NAME
    cdcheck - see a drivers CD's menus for every Windows and board without burning it

SYNOPSIS
    cdcheck show CD_FOLDER --os CODE [--model MODEL] [--reg FILE.reg] [--html OUT.html]
    cdcheck matrix CD_FOLDER [--models M1,M2,...] [--reg FILE.reg] [--html OUT.html]
    cdcheck lint CD_FOLDER
    cdcheck --help

DESCRIPTION
    cdcheck runs the start-up decisions of autorun.exe, built from the same
    sources, on the CD folder CD_FOLDER: it reads the master file
    autorun_64.ini, chooses the chipset, reads the menu file, chooses the
    dialog and builds the window, all in memory. Nothing is started, opened
    or written: the programs and documents a real run would start are only
    reported. The diagnostic log is on (as with "SETUP DEBUG LOG"=3) and the
    end-user agreement counts as accepted. File names are looked up without
    letter case, as on Windows.

COMMANDS
    show    Prints the SETUP.LOG records the program would write, the chosen
            chipset and menu file, then the chosen dialog and every element
            that shows, in creation order: kind, index, section, place and
            size in pixels at 96 DPI (inside the window's client area), its
            pictures and, for buttons and pictures, what a click starts (the
            command line, the document, the archive and the program inside
            it, the download URL) and the command line of an unattended
            install ("quiet: none" for an item without a quiet form: an EXE
            item without QuietArgs, a page, a document), and for an item
            with a Detect key its state on the machine --reg describes
            ("state: older (Update: installed 12.1.0.0, CD 12.19.1.37)";
            a DetectMsi package is read for its ProductCode and version),
            for a checkbox the registry values a tick writes and what it
            starts at logon (a Run value, the scheduled task, or nothing and
            why), and each picture that is dropped (missing, does not load)
            or that only GDI+ loads, with why. When the program
            would end instead, the ending: Explorer (no dialog fits), NonsupportOSMsg (the board's
            dialog is for another system), syntax error, not a supported board
            (no chipset fits, or no board model), cannot read, error.

    matrix  One row for every OS code the program knows and every board model
            that the CD's *.ini files name in SupportMBModel (or the models of
            --models), plus "(unknown)", a board whose model the probe cannot
            tell: chipset, menu file, dialog or ending, and the number of
            buttons, labels, pictures and checkboxes shown, and the detected
            state of each shown item with a Detect key on the machine --reg
            describes ("Button_2=older"; --html: a table of them).

    lint    Checks the CD's configuration files for every mistake an author
            can make and prints one line per finding, as
            "file:line: error|warning|note: message" (line 0: the file as
            a whole), sorted by file and line. Errors: a file, picture, folder
            or archive a line names that is missing (with the key and
            section), a picture that does not load as an image (BMP, GIF,
            JPEG, PNG, ICO: header, size and data checked), a section head
            of no known kind, a key the readers do not know when a known key
            differs only in letter case, blanks or one letter (the key is
            named), an OS tag or SupportOS word that names no OS code, an
            unknown RegHkey or RegAndOr word, an action kind the program
            does not run, a {ZIP} value without its "/", a remote reference
            to a host other than the download host, a chipset whose RUN=
            file, README or licence.txt is missing, a wrong master file
            header, lines ended by LF alone, a number the program cannot
            hold (Width=2147483648: it ignores the line and logs so), a
            DetectMsi package that is no package or has no ProductCode.
            Warnings: other unknown keys, a
            SupportOS or SupportMBModel list whose substring match admits
            systems or boards it does not name, a dialog that no OS code and
            board reach, an element that never shows, an element placed
            outside its dialog's client area, brackets a key does not take
            as an OS tag, switch words that read as false, QuietArgs on an
            item that is not EXE, a caption that does not fit its label or
            button at 96 DPI (measured in Wine's copies of the Windows fonts,
            /usr/share/wine/fonts), a start-at-logon checkbox whose program
            WIN7 and WIN8 do not start (no Run_RegHkey, not the scheduled
            task's program), a licence.txt or .txt readme with lines ended
            by LF alone, an Icon picture that is not square, a PNG file only
            GDI+ loads (16-bit, interlaced, with a colour profile or gamma;
            with the command that converts it). Sections after a head of no
            known kind are checked too: their findings say that the program
            does not get there until that head is fixed. Notes (no mistake):
            an EXE button or
            picture without QuietArgs, which cannot be installed with
            /quiet (Explorer window items excepted); caption widths not
            checked, when those fonts are missing. Reach and places
            come from the matrix's runs (over an empty registry and over one
            where every registry condition's subkey exists) and from the
            records, where a registry decision may go either way.

OPTIONS
    --os CODE       The system: WIN98 WINME WINXP VISTA WIN7 WIN8 WIN8.1 WIN10
                    WIN11 WINNT WIN2K WINNET WIN2K8 WIN2K8R2 WIN2K12 WIN2K12R2
                    WIN2K16 WIN2K19 WIN2K22 UNKNOWN.
    --model MODEL   The board model the probe left in the registry (MBModel).
                    Without it, the MBModel of --reg counts; without that, the
                    probe runs and names no board.
    --models LIST   matrix: these board models (comma-separated) instead of
                    the ones the CD names.
    --reg FILE.reg  A registry export as regedit writes it (REGEDIT4, or
                    version 5.00 in UTF-16 or UTF-8) loaded into the machine's
                    registry: PCI devices, installed marks, checkbox states;
                    for the Detect keys the devices under
                    SYSTEM\\CurrentControlSet\\Enum (HardwareID, CompatibleIDs,
                    Driver naming a Control\\Class key with DriverVersion and
                    DriverDate) and the Uninstall entries (both views; an MSI
                    product's entry is named by its product code).
                    Nothing of the real machine's registry is read.
    --html OUT.html Also writes a page that draws the window (show) or one
                    preview per distinct window labelled with its rows
                    (matrix). Pictures are referenced from the CD folder;
                    hovering over an element shows its section, click and
                    quiet command line.
    --help          This text.

EXIT STATUS
    0 when the runs were made (whatever their ending), 1 when the CD folder,
    the .reg file or the page cannot be read or written, 2 on a usage error.
    lint: 0 when it found no error (warnings and notes allowed), 1 when it
    found an error or cannot read the CD folder, 2 on a usage error.

EXAMPLES
    cdcheck show demo/cd --os WIN7 --model K4TM6 --html win7.html
    cdcheck matrix demo/cd --models K4TR2,K4TM6
    cdcheck lint demo/cd
)USAGE";

}  // namespace cdcheck

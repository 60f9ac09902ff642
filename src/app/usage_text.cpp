/*
 * Holds the whole help text as one literal and returns it as a new string.
 */
#include "app/usage_text.h"

namespace cdmenu {

std::string UsageText() {
  // Neighbouring literals are joined with nothing between them, so each row carries its own CR LF;
  // without it the next row would run on. The switches and exit codes are plain text tied to no
  // constant, so a change to either has to be repeated here by hand. Descriptions are aligned with
  // spaces, and continued rows are indented to the same column. The doubled backslash in the
  // example prints as one.
  return "Usage: autorun.exe [switches]\r\n"
         "Without switches the menu opens. A command line whose first word does not\r\n"
         "begin with / or - is the board model of a CD without a master file.\r\n"
         "Switches (any letter case; -x is taken as /x):\r\n"
         "  /?, /help        this text\r\n"
         "  /list            the items the menu offers on this machine, one line each:\r\n"
         "                   id, state, caption, action, target, quiet form (tabs between)\r\n"
         "  /json            with /list: the same as one JSON object\r\n"
         "  /model NAME      the board model (also on a CD with a master file)\r\n"
         "  /log FILE        writes the diagnostic log to FILE, started afresh\r\n"
         "  /quiet           with /list: no window, no message box, no question\r\n"
         "  /install ITEMS, /accepteula, /simulate: not available in this version\r\n"
         "  /norestart       accepted; the program never restarts the machine\r\n"
         "Exit codes:\r\n"
         "  0     done\r\n"
         "  87    bad switches\r\n"
         "  1602  the agreement was declined\r\n"
         "  1603  an error ended the start-up\r\n"
         "  1618  another copy of the menu runs\r\n"
         "  1620  the CD's files cannot be used (not the maker's CD, syntax error,\r\n"
         "        a file that cannot be read)\r\n"
         "  1633  the CD has no menu for this machine (no board model, no chipset or\r\n"
         "        dialog fits, NonsupportOSMsg)\r\n"
         "  (3010 restart needed and 1641 restart started are kept for /install)\r\n"
         "Example:\r\n"
         "  D:\\autorun.exe /list /json /model K4TM6 > items.json\r\n";
}

}  // namespace cdmenu

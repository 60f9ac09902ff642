/*
 * Closes the file before showing the message, so it is not held open meanwhile, and logs before
 * EndProgram, which must not return.
 */
#include "config/syntax_error.h"

#include <string>

#include "app/single_instance.h"

namespace cdmenu {

void EndOnSyntaxError(MainForm& main, ConfigFileReader& reader) {
  reader.Close();
  const std::string message = "Syntax error(s) in " + reader.path();
  main.platform.message_boxes.Show(message, platform::kMbOkOnly | platform::kMbCritical,
                                   main.form.caption());
  main.WriteLog(message);
  EndProgram(main);
}

}  // namespace cdmenu

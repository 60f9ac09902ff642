// Static pages that draw the menu window the way autorun.exe draws it:
// every element absolutely placed in pixels at 96 DPI, pictures taken from
// the CD folder, hover pictures on :hover, greyed pictures for disabled
// buttons, element names and click targets in tooltips.
#pragma once

#include <string>

#include "cd_run.h"

namespace cdcheck {

// One window as an HTML fragment (a <div class="window">). Picture
// addresses are relative to the folder of `page_path` where they can be,
// else absolute file: addresses. Each element's box carries
// data-control / data-index attributes. A run that ended draws no window.
std::string WindowHtml(const CdRun& run, const std::string& cd_folder,
                       const std::string& page_path);

// A whole page for `cdcheck show`: the run's summary and its window.
std::string ShowPage(const CdRun& run, const std::string& cd_folder, const std::string& page_path);

// The page's style sheet and head, shared by the show and matrix pages.
std::string PageStart(const std::string& title);
std::string PageEnd();

// Text with &, <, >, " and ' escaped.
std::string HtmlEscape(const std::string& text);

}  // namespace cdcheck

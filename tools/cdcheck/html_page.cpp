/*
 * Redraws the menu window of a finished CdRun as HTML, with one absolutely positioned block for
 * each element drawn. ShowPage builds a whole page: PageStart opens it and carries the style
 * sheet, WindowHtml adds the window, and PageEnd closes it. When the start-up did not end in the
 * menu, WindowHtml returns an empty string, and ShowPage prints the ending and its detail instead.
 * The markup leans on the class names in PageStart's style sheet for hover pictures, disabled
 * looks and clipping, so the two have to change together.
 */
#include "html_page.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

namespace cdcheck {

namespace fs = std::filesystem;

// Works for element text and for quoted attributes alike, since both kinds of quote are replaced.
// Going through the input once keeps the ampersands it adds from being escaped again. Carriage
// returns are dropped and line feeds kept, so a CR LF pair leaves one line break. Other bytes pass
// unchanged, which is why the page has to declare their character set.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case '\r':
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// Characters outside the ASCII letters, digits and -._~/ are percent-encoded.
std::string UrlPath(const std::string& path) {
  std::string out;
  // The unsigned type matters: isalnum must not get a negative value, and %02X then prints exactly
  // two digits, which with the percent sign and the end mark fill the buffer of 4. A blank becomes
  // %20. Quotes are encoded too, so the result can stand inside url('...') in a style attribute.
  // The colon stays for drive letters.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/' || c == ':') {
      out += static_cast<char>(c);
    } else {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", c);
      out += buffer;
    }
  }
  return out;
}

// The address of a picture the program names, from the page's folder.
std::string PictureUrl(const std::string& program_path, const std::string& cd_folder,
                       const std::string& page_path) {
  std::string host = HostPath(ProgramFolderOf(cd_folder), program_path);
  std::error_code error;
  fs::path absolute = fs::absolute(host, error);
  fs::path page_folder = fs::absolute(fs::path(page_path), error).parent_path();
  // For a page in /out and a picture at /cd/res/x.png this gives ../cd/res/x.png. The result is
  // empty when no relative path exists, as between two Windows drives, and the file address below
  // is used instead.
  fs::path relative = absolute.lexically_relative(page_folder);
  if (!relative.empty() && !error) return UrlPath(relative.generic_string());
  std::string generic = absolute.generic_string();
  return "file://" + std::string(generic.empty() || generic[0] != '/' ? "/" : "") +
         UrlPath(generic);
}

std::string Px(int value) { return std::to_string(value) + "px"; }

// The text ends in a semicolon, so callers can append further declarations to the same style
// attribute.
std::string FontCss(const ElementFont& font) {
  std::ostringstream out;
  out << "font-family:'" << HtmlEscape(font.name) << "',sans-serif;font-size:" << font.size
      << "pt;font-weight:" << (font.bold ? "bold" : "normal") << ";";
  if (font.italic) out << "font-style:italic;";
  if (font.underline) out << "text-decoration:underline;";
  return out.str();
}

std::string Tooltip(const Element& element) {
  std::string text = element.section.empty() ? element.control : element.section;
  // Gives for example "Button_3 (cmdButton(3))". A fixed control has no section and index -1, so
  // its control name stands in both places without a number. The text is not escaped here;
  // WindowHtml does that when it writes the title attribute.
  text += " (" + element.control +
          (element.index >= 0 ? "(" + std::to_string(element.index) + ")" : "") + ")";
  if (!element.tool_tip.empty()) text += "\ntooltip: " + element.tool_tip;
  if (element.kind == "button" || element.kind == "picture") {
    text += "\nclick: " + element.click.Describe();
    text += "\nquiet: " + element.click.DescribeQuiet();
    if (!element.click.sha256.empty()) text += "\npinned: SHA-256 " + element.click.sha256;
    if (!element.click.signer.empty()) text += "\npinned: signer " + element.click.signer;
  }
  if (!element.enabled) text += "\n(disabled)";
  return text;
}

}  // namespace

std::string WindowHtml(const CdRun& run, const std::string& cd_folder,
                       const std::string& page_path) {
  if (run.ending != Ending::kMenu) return std::string();
  std::ostringstream out;
  auto url = [&](const std::string& path) { return PictureUrl(path, cd_folder, page_path); };
  // The style sheet draws the left, right and bottom borders on this block and sets the top one to
  // 0, because the title bar's height includes the top border.
  out << "<div class=\"window\" style=\"width:" << Px(run.window_width)
      << ";height:" << Px(run.window_height) << "\">\n";
  // The caption bar with the top border: the frame less the bottom border.
  out << "<div class=\"titlebar\" style=\"height:" << Px(kFrameHeightPixels - kFrameWidthPixels / 2)
      << "\">";
  if (!run.icon.empty()) out << "<img class=\"icon\" src=\"" << url(run.icon) << "\" alt=\"\">";
  out << HtmlEscape(run.caption) << "</div>\n";
  out << "<div class=\"client\" style=\"width:" << Px(run.client_width)
      << ";height:" << Px(run.client_height) << "\">\n";
  for (const Element* element : run.Shown()) {
    if (element->control == "cmdINICheck") continue;  // shown only while the log is on
    std::ostringstream style;
    // The background gets 0 and everything else z_order + 1, so an element with z_order 0 still
    // lies in front of it.
    style << "left:" << Px(element->left) << ";top:" << Px(element->top)
          << ";width:" << Px(element->width) << ";height:" << Px(element->height)
          << ";z-index:" << (element->kind == "background" ? 0 : element->z_order + 1) << ";";
    // A class name with a blank would count as two classes, so "fixed label" is turned into
    // "label" and shares its rules.
    std::string classes =
        "el " + std::string(element->kind == "fixed label" ? "label" : element->kind);
    if (!element->enabled) classes += " disabled";
    // The style attribute is left open here. Each branch below may add declarations of its own and
    // must then close both the attribute and the tag. An element without a caption gives its
    // tooltip as data-text.
    out << "<div class=\"" << classes << "\" data-control=\"" << element->control
        << "\" data-index=\"" << element->index << "\" data-text=\""
        << HtmlEscape(element->caption.empty() ? element->tool_tip : element->caption)
        << "\" title=\"" << HtmlEscape(Tooltip(*element)) << "\" style=\"" << style.str();
    if (element->kind == "background") {
      out << "background-image:url('" << url(element->picture)
          << "');background-size:" << (element->stretch ? "100% 100%" : "auto") << ";\"></div>\n";
      continue;
    }
    if (element->kind == "button") {
      out << "\">";
      if (!element->picture.empty()) {
        // The "swap" class makes the style sheet hide the normal picture under the pointer. It is
        // set only when a hover picture follows, as otherwise the button would go blank; a
        // disabled button keeps its normal picture.
        bool swap = element->enabled && !element->picture_hover.empty();
        out << "<img class=\"normal" << (swap ? " swap" : "") << "\" src=\""
            << url(element->picture) << "\" width=\"" << element->picture_width << "\" height=\""
            << element->picture_height << "\" alt=\"\">";
        if (swap) {
          out << "<img class=\"hover\" src=\"" << url(element->picture_hover) << "\" alt=\"\">";
        }
      }
      if (!element->caption.empty()) {
        out << "<span style=\"" << FontCss(element->font) << "\">" << HtmlEscape(element->caption)
            << "</span>";
      }
      out << "</div>\n";
    } else if (element->kind == "picture") {
      out << (element->border ? "border:2px inset #fff;box-sizing:border-box;" : "") << "\">";
      if (!element->picture.empty()) {
        out << "<img src=\"" << url(element->picture) << "\" width=\"" << element->picture_width
            << "\" height=\"" << element->picture_height << "\" alt=\"\">";
      }
      out << "</div>\n";
    } else if (element->kind == "checkbox") {
      out << FontCss(element->font) << "\"><input type=\"checkbox\""
          << (element->value == 1 ? " checked" : "") << (element->enabled ? "" : " disabled")
          << "><span>" << HtmlEscape(element->caption) << "</span></div>\n";
    } else {
      // Labels and fixed labels end up here. One that sizes itself without word wrap breaks only
      // at its own line feeds; the others also wrap at their width. An opaque label is painted in
      // the client area's colour and covers what lies behind it.
      out << FontCss(element->font) << (element->transparent ? "" : "background:#f0f0f0;")
          << (element->auto_size && !element->word_wrap ? "white-space:pre;"
                                                        : "white-space:pre-wrap;")
          << "\">" << HtmlEscape(element->caption) << "</div>\n";
    }
  }
  out << "</div>\n</div>\n";
  return out.str();
}

// The client block is positioned so that the elements' left and top count from its corner, and it
// clips whatever reaches past its edge. The caller must finish the page with PageEnd.
std::string PageStart(const std::string& title) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"windows-1252\">\n<title>" +
         HtmlEscape(title) +
         "</title>\n<style>\n"
         "body{font-family:sans-serif;background:#fff;margin:16px}\n"
         ".window{position:relative;box-sizing:border-box;border:3px solid #b9d1ea;"
         "border-top:0;background:#b9d1ea;margin:8px 0 24px}\n"
         ".titlebar{box-sizing:border-box;padding:3px 4px 0;font:12px 'Segoe UI',Tahoma,sans-serif;"
         "white-space:nowrap;overflow:hidden}\n"
         ".titlebar .icon{width:16px;height:16px;vertical-align:-3px;margin-right:4px}\n"
         ".client{position:relative;overflow:hidden;background:#f0f0f0}\n"
         ".el{position:absolute;box-sizing:border-box;overflow:hidden}\n"
         ".el.background{background-repeat:no-repeat;background-position:0 0}\n"
         ".el.button{display:flex;flex-direction:column;align-items:center;justify-content:center;"
         "background:#f0f0f0;border:1px solid;border-color:#fff #696969 #696969 #fff;"
         "box-shadow:inset -1px -1px #a0a0a0}\n"
         ".el.button img.hover{display:none}\n"
         ".el.button:hover img.hover{display:block}\n"
         ".el.button:hover img.swap{display:none}\n"
         ".el.button.disabled img{filter:grayscale(1) opacity(.55)}\n"
         ".el.picture img{display:block}\n"
         ".el.label{line-height:normal}\n"
         ".el.label.disabled{color:#a0a0a0;text-shadow:1px 1px #fff}\n"
         ".el.checkbox{display:flex;align-items:center}\n"
         ".el.checkbox input{margin:0 4px 0 0}\n"
         "table{border-collapse:collapse;font-size:13px}\n"
         "td,th{border:1px solid #ccc;padding:2px 6px;text-align:left}\n"
         ".rows{font-size:13px;color:#333;max-width:900px}\n"
         "</style></head><body>\n";
}

std::string PageEnd() { return "</body></html>\n"; }

std::string ShowPage(const CdRun& run, const std::string& cd_folder, const std::string& page_path) {
  std::ostringstream out;
  out << PageStart("cdcheck show: " + run.os_code + " " +
                   (run.model.empty() ? "(no board model)" : run.model));
  out << "<h1>" << HtmlEscape(run.os_code) << ", board "
      << HtmlEscape(run.model.empty() ? "(none)" : run.model)
      << "</h1>\n<p>menu file: " << HtmlEscape(run.menu_file.empty() ? "(none)" : run.menu_file);
  if (run.ending == Ending::kMenu) {
    // Dialog numbers start at 1, so dialog 2 is dialogs[1]. A number of 0 or past the end leaves
    // the section name empty instead of reading outside the list.
    std::string section = run.dialog > 0 && static_cast<size_t>(run.dialog) <= run.dialogs.size()
                              ? run.dialogs[run.dialog - 1].section
                              : std::string();
    out << ", dialog " << run.dialog << " [" << HtmlEscape(section) << "]</p>\n";
    out << WindowHtml(run, cd_folder, page_path);
  } else {
    // The paragraph with the menu file is still open at this point, and both branches close it
    // before they write anything else.
    out << "</p>\n<p>ending: " << EndingName(run.ending) << ": " << HtmlEscape(run.ending_detail)
        << "</p>\n";
  }
  out << PageEnd();
  return out.str();
}

}  // namespace cdcheck

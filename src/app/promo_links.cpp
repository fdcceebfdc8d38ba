// The main window's links to the exit promotion page and to the desktop: the page's drawing
// and clicks, and every file or address the game hands to the browser.
#include "app/main_window.h"
#include "platform/file_replace.h"
#include "platform/text_util.h"
#include "promo/link_rules.h"
#include "screens/online_score.h"

namespace pd {
namespace {

constexpr std::string_view LinkFile = "play.url";
// The page's button for the online table: it opens the table of the score service the game is
// pointed at, whatever the file says, and is not there when no service is configured.
constexpr std::string_view OnlineTableLink = "wdata/scores.url";

bool IsOnlineTableLink(std::string_view action) {
  std::string name = LowerCase(action);
  for (char& c : name)
    if (c == '\\') c = '/';
  return name == OnlineTableLink;
}
constexpr size_t MaxLinkFileBytes = 64 * 1024;

// The web address in a link file of the game folder; empty when it has none. The file is read
// no further than its size limit: a longer one is no link file.
std::string LinkFileAddress(std::string_view name) {
  std::string text, url;
  if (!ReadFileUpTo(ResolvePath(name), MaxLinkFileBytes, text) || !ReadLinkFile(text, url)) return {};
  return url;
}

}  // namespace

void TForm1::DrawShareScreen(float) {
  TRenderDevice* device = Host.Device();
  if (!ShareScreen || !device) return;
  for (TShareScreen::TButton& button : ShareScreen->Buttons)
    if (IsOnlineTableLink(button.Action)) button.Shown = !Game.Online.BaseAddress.empty();
  ShareScreen->UpdateHover(MousePos);
  ShareScreen->Draw(device->Canvas(), Fonts.Find(ShareFont));
}

// A release on the page after a press on it: the first button under the pointer acts.
void TForm1::ShareScreenClick() {
  if (!ShareScreen) return;
  const TShareScreen::TButton* button = ShareScreen->ButtonAt(MousePos);
  if (!button) return;
  if (button->Action == ExitAction) Host.Close();  // refused while the countdown runs
  else if (IsOnlineTableLink(button->Action)) OpenOnlineTable();
  else OpenFileIfExists(button->Action);
}

// A link file next to the game: only the web address in it is opened, never the file itself
// (on this desktop a file could name a program).
void TForm1::OpenLinkFile() {
  if (!FileExists(LinkFile)) return;
  const std::string url = LinkFileAddress(LinkFile);
  if (!url.empty()) Host.Links().Open(url);
}

// The promotion page's files are data: only files of the game folder that show something
// (pages, pictures, texts, link files) are handed to the desktop, never a program.
void TForm1::OpenFileIfExists(const std::string& name) {
  if (!IsHarmlessLink(name) || !FileExists(name)) return;
  if (HasKind(name, ".url")) {
    const std::string url = LinkFileAddress(name);
    if (!url.empty()) Host.Links().Open(url);
    return;
  }
  Host.Links().Open(ResolvePath(name));
}

void TForm1::OpenUrl(const std::string& address) {
  if (IsWebAddress(address)) Host.Links().Open(address);
}

// The companion program is a Windows program: there is nothing on this desktop to start.
void TForm1::StartCompanionProgram() {}

void TForm1::HighScoreView(TGuiControl*) {
  PlaySound("check");
  if (NoScoreService()) return;
  OpenOnlineTable();
}

void TForm1::OpenOnlineTable() {
  if (!Game.Online.BaseAddress.empty()) OpenUrl(OnlineTableUrl(Game.Online.BaseAddress, Game.HighScoreTab));
}

}  // namespace pd

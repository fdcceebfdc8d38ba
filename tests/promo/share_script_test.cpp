#include <gtest/gtest.h>

#include "promo/link_rules.h"
#include "promo/share_script.h"

namespace pd::test {
namespace {

// A script with one link button and the exit button, its trailing lines replaceable.
std::string Script(const std::string& tail = "400 300\n5\n10 20 30\nFALSE\n") {
  return "2\n"
         "bg.png\n"
         "10 20 0 0\n"
         "11 21 100 50\n"
         "a.png\n"
         "a_hover.png\n"
         "page.html\n"
         "30 40 0 0\n"
         "31 41 200 60\n"
         "32 42 0 0\n"
         "exit.png\n"
         "exit_hover.png\n"
         "exit_wait.png\n" +
         tail;
}

TEST(ShareScript, ReadsButtonsInOrderWithTheLastOneTheExit) {
  TShareScript s;
  std::string error;
  ASSERT_TRUE(ReadShareScript(Script(), s, &error)) << error;
  EXPECT_EQ(s.BackgroundFile, "bg.png");
  ASSERT_EQ(s.Buttons.size(), 2u);
  const TScriptButton& link = s.Buttons[0];
  EXPECT_EQ(link.HoverX, 10);
  EXPECT_EQ(link.HoverY, 20);
  EXPECT_EQ(link.X, 11);
  EXPECT_EQ(link.Height, 50);
  EXPECT_EQ(link.Action, "page.html");
  EXPECT_EQ(link.WaitFile, "a.png");  // a link button never waits: its own picture
  EXPECT_EQ(link.WaitX, 11);
  const TScriptButton& exit = s.Buttons[1];
  EXPECT_EQ(exit.Action, "exit");
  EXPECT_EQ(exit.WaitX, 32);
  EXPECT_EQ(exit.WaitFile, "exit_wait.png");
  EXPECT_EQ(s.TextX, 400);
  EXPECT_EQ(s.Countdown, 50);
  EXPECT_EQ(s.TextColor, 0xFF1E140Au);  // first number the low byte
  EXPECT_FALSE(s.FixedTextSize);
  EXPECT_EQ(ScriptFiles(s), (std::vector<std::string>{"bg.png", "a.png", "a_hover.png", "page.html", "exit.png",
                                                      "exit_hover.png", "exit_wait.png"}));
}

TEST(ShareScript, OneButtonIsTheExitAlone) {
  TShareScript s;
  ASSERT_TRUE(ReadShareScript("1\r\nbg.png\r\n0 0 0 0\r\n5 5 10 10\r\n6 6 0 0\r\nn.png\r\nh.png\r\nw.png\r\n"
                              "1 2\r\n3\r\n0 0 0\r\nTRUE\r\n24\r\n",
                              s));
  ASSERT_EQ(s.Buttons.size(), 1u);
  EXPECT_EQ(s.Buttons[0].Action, "exit");
  EXPECT_EQ(s.Buttons[0].WaitFile, "w.png");  // no "\r" kept from Windows line ends
  EXPECT_TRUE(s.FixedTextSize);
  EXPECT_EQ(s.TextSize, 24);
}

TEST(ShareScript, FaultsStopTheReadingAndLeaveNothing) {
  const std::string good = Script();
  const struct {
    std::string Text;
    const char* Why;
  } table[] = {
      {"", "empty file"},
      {"2\nbg.png\n10  20 0 0\n", "two spaces between numbers"},
      {"2\nbg.png\n10 20 0\n", "a number missing"},
      {"2\nbg.png\n10 x 0 0\n", "not a number"},
      {"2\nbg.png\n\n", "empty number line"},
      {"2\nbg.png\n10 20 0 0\n11 21 100 50\na.png\n", "ends in the middle of a button"},
      {Script("400 300\n5\n10 20 30\nTRUE\n"), "TRUE without its size"},
      {Script("400 300\n99999999999\n10 20 30\nFALSE\n"), "a number too large"},
      {"33\nbg.png\n", "more than 32 buttons"},
      {"-1\nbg.png\n", "a negative button count"},
      {good.substr(0, good.size() - 6), "no TRUE line"},
  };
  for (const auto& c : table) {
    TShareScript s;
    s.Buttons.resize(3);
    std::string error;
    EXPECT_FALSE(ReadShareScript(c.Text, s, &error)) << c.Why;
    EXPECT_TRUE(s.Buttons.empty()) << c.Why;
    EXPECT_FALSE(error.empty()) << c.Why;
  }
}

TEST(ShareScript, ValuesAreMadeSafe) {
  TShareScript s;
  ASSERT_TRUE(ReadShareScript(Script("  -5 7 \n-3\n256 511 -1\nTRUE\n100000\n"), s));
  EXPECT_EQ(s.TextX, -5);
  EXPECT_EQ(s.Countdown, 0);              // never below zero: the game can always be left
  EXPECT_EQ(s.TextColor, 0xFFFFFF00u);    // each part 8 bits
  EXPECT_EQ(s.TextSize, MaxShareTextSize);
  ASSERT_TRUE(ReadShareScript(Script("0 0\n100000\n0 0 0\nno\n"), s));
  EXPECT_EQ(s.Countdown, MaxCountdownSeconds * 10);
  ASSERT_TRUE(ReadShareScript("1\nbg\n0 0 0 0\n0 0 9999 -4\n0 0 0 0\nn\nh\nw\n0 0\n1\n0 0 0\nx\n", s));
  EXPECT_EQ(s.Buttons[0].Width, ShareButtonTexture);
  EXPECT_EQ(s.Buttons[0].Height, 0);
}

TEST(LinkRules, OnlyHarmlessFilesOfTheGameFolder) {
  const struct {
    const char* Name;
    bool Ok;
  } table[] = {
      {"wdata\\about.html", true}, {"wdata/scores.url", true}, {"readme.TXT", true}, {"a.pdf", true},
      {"a.png", true}, {"a.jpg", true}, {"a.htm", true},
      {"..\\outside.html", false}, {"wdata/../../x.html", false}, {"/etc/x.html", false},
      {"\\\\server\\share\\x.html", false}, {"C:\\x.html", false}, {"setup.exe", false},
      {"script.sh", false}, {"page.html.desktop", false}, {"", false},
      {"a\nb.html", false}, {".html", false},
  };
  for (const auto& c : table) EXPECT_EQ(IsHarmlessLink(c.Name), c.Ok) << c.Name;
}

TEST(LinkRules, LinkFilesGiveOnlyWebAddresses) {
  const struct {
    const char* Text;
    const char* Url;
  } table[] = {
      {"[InternetShortcut]\r\nURL=https://example.org/a?b=c\r\n", "https://example.org/a?b=c"},
      {"[InternetShortcut]\nIconIndex=0\nurl = http://x.org\n", ""},  // "url =" is no key
      {"[InternetShortcut]\nURL=  http://x.org  \n", "http://x.org"},
      {"[InternetShortcut]\nURL=file:///bin/sh\n", ""},
      {"[InternetShortcut]\nURL=javascript:alert(1)\n", ""},
      {"[InternetShortcut]\nURL=http://\n", ""},
      {"[InternetShortcut]\nURL=http://a b\n", ""},
      {"no address at all", ""},
  };
  for (const auto& c : table) {
    std::string url;
    EXPECT_EQ(ReadLinkFile(c.Text, url), *c.Url != 0) << c.Text;
    EXPECT_EQ(url, c.Url) << c.Text;
  }
}

}  // namespace
}  // namespace pd::test

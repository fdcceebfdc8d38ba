/*
 * Checks how the score service's settings file is parsed and how ChooseOnlineSettings picks one
 * address and key from the environment, the file and the values built into the game. FileFrom
 * wraps the parser for texts meant to be valid. The first test covers line syntax and refusals,
 * and the other two run the choice over a table of sources and over plain-http permission. Each
 * refused address or key adds one note to the vector the caller passes in.
 */
#include <gtest/gtest.h>

#include "screens/online_settings.h"

namespace pd::test {
namespace {

// A refusal fails the test with the parser's reason, but EXPECT_TRUE does not stop it, so the
// structure is still returned.
TScoreServiceFile FileFrom(std::string_view text) {
  TScoreServiceFile file;
  std::string why;
  EXPECT_TRUE(ParseScoreServiceFile(text, file, why)) << why;
  return file;
}

TEST(OnlineSettings, TheSettingFileIsNameValueLines) {
  // Lines starting with '#' and blank lines are skipped, a CR before the LF is dropped, spaces
  // around names and values are trimmed, and the last line may lack its line end.
  const TScoreServiceFile file = FileFrom(
      "# where the scores go\r\n"
      "\n"
      "  address =  https://scores.example.org/pd  \r\n"
      "key=Z\n"
      "allow-plain-http = yes");
  EXPECT_EQ(file.Address, "https://scores.example.org/pd");
  EXPECT_EQ(file.Key, 'Z');
  EXPECT_TRUE(file.AllowPlainHttp);
  EXPECT_FALSE(FileFrom("").Address);
  EXPECT_FALSE(FileFrom("allow-plain-http = no\n").AllowPlainHttp);

  // Each text fails: a line without '=', an unknown name, any name given twice, a key that is two
  // characters, empty, a control byte or a byte above 0x7F, "true" for the flag, or a control
  // character in an address.
  for (const char* damaged : {
           "address https://x.org\n",            // no "="
           "adress = https://x.org\n",           // unknown name
           "address = https://a.org\naddress = https://b.org\n",
           "key = QQ\n", "key =\n", "key = \x01\n", "key = \xc9\n",
           "key = Q\nkey = Q\n",
           "allow-plain-http = true\n",
           "allow-plain-http = yes\nallow-plain-http = yes\n",
           "address = https://x.org\x07\n",      // a control character
       }) {
    TScoreServiceFile file;
    std::string why;
    EXPECT_FALSE(ParseScoreServiceFile(damaged, file, why)) << damaged;
    EXPECT_NE(why.find("line "), std::string::npos) << damaged;
  }
}

TEST(OnlineSettings, TheFirstPlaceThatNamesAServiceWins) {
  const TScoreServiceFile file = FileFrom("address = https://file.example.org\nkey = F\n");
  const struct {
    std::optional<std::string> Env, EnvKey;
    bool WithFile;
    const char* Built;
    const char* Address;
    char Key;
    size_t Notes;
  } table[] = {
      {"https://env.example.org", "E", true, "https://built.example.org", "https://env.example.org", 'E', 0},
      {std::nullopt, std::nullopt, true, "https://built.example.org", "https://file.example.org", 'F', 0},
      {"", "", true, "", "https://file.example.org", 'F', 0},  // empty counts as unset
      {std::nullopt, std::nullopt, false, "https://built.example.org/", "https://built.example.org", 'B', 0},
      {std::nullopt, std::nullopt, false, "", "", 'B', 0},  // none: no service, and no complaint
      {"http://127.0.0.1:8080", std::nullopt, true, "", "http://127.0.0.1:8080", 'F', 0},
      {"http://localhost:8080/x/", std::nullopt, false, "", "http://localhost:8080/x", 'B', 0},
      {"http://[::1]:8080", std::nullopt, false, "", "http://[::1]:8080", 'B', 0},
      // refused: no service (the next place is not tried), one line says why
      {"http://scores.example.org", std::nullopt, true, "https://built.example.org", "", 'F', 1},
      {"https://user:pw@env.example.org", std::nullopt, true, "", "", 'F', 1},
      {"env.example.org", std::nullopt, false, "https://built.example.org", "", 'B', 1},
      {std::nullopt, "QQ", false, "", "", 'B', 1},  // a bad key is passed over
      {std::nullopt, "QQ", true, "", "https://file.example.org", 'F', 1},
  };
  for (const auto& c : table) {
    TScoreServiceSources sources;
    sources.EnvAddress = c.Env;
    sources.EnvKey = c.EnvKey;
    if (c.WithFile) sources.File = file;
    sources.BuiltAddress = c.Built;
    sources.BuiltKey = 'B';
    std::vector<std::string> notes;
    const TOnlineSettings settings = ChooseOnlineSettings(sources, notes);
    const std::string label = c.Env.value_or("(unset)") + " / " + c.Built;
    EXPECT_EQ(settings.BaseAddress, c.Address) << label;
    EXPECT_EQ(settings.KeyChar, c.Key) << label;
    EXPECT_EQ(notes.size(), c.Notes) << label;
  }
}

TEST(OnlineSettings, PlainHttpElsewhereOnlyWhenThePlayerAllowsIt) {
  TScoreServiceSources sources;
  std::vector<std::string> notes;
  sources.File = FileFrom("address = http://scores.lan:8080\n");
  EXPECT_EQ(ChooseOnlineSettings(sources, notes).BaseAddress, "");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("allow-plain-http"), std::string::npos);
  // Notes accumulate across calls, so the vector is emptied before the accepted cases.
  notes.clear();
  sources.File = FileFrom("address = http://scores.lan:8080\nallow-plain-http = yes\n");
  EXPECT_EQ(ChooseOnlineSettings(sources, notes).BaseAddress, "http://scores.lan:8080");
  // The flag is set in the file, yet it also admits an environment address.
  sources.EnvAddress = "http://10.0.0.5";  // the player's permission covers the address chosen
  EXPECT_EQ(ChooseOnlineSettings(sources, notes).BaseAddress, "http://10.0.0.5");
  EXPECT_TRUE(notes.empty());
}

}  // namespace
}  // namespace pd::test

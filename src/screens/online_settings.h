#pragma once
#include <string>

namespace pd {

// Where the online scores go. The score service must agree on both values (and on the
// encoder's alphabet); these defaults are the ones `pdscores` starts with.
struct TOnlineSettings {
  std::string BaseAddress = "http://127.0.0.1:8080";  // scheme and host, no trailing "/"
  char KeyChar = 'Q';
};

}  // namespace pd

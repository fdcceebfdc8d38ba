#pragma once
#include "score_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace pd::scores {

// Escapes text for HTML element content and quoted attributes.
std::string HtmlEscape(std::string_view text);
// A JSON string literal, quotes included; control characters as \u00XX.
std::string JsonString(std::string_view utf8);

// The public high-score page of one difficulty (0..2): tabs for the three, the rows in the
// order given (best first). UTF-8, readable from a phone's width to a desktop's.
std::string RenderTablePage(int difficulty, const std::vector<TScoreRow>& rows);

// {"difficulty":N,"scores":[{"rank":1,"name":...,"country":...,"score":...,"date":...},...]}
std::string RenderTableJson(int difficulty, const std::vector<TScoreRow>& rows);

}  // namespace pd::scores

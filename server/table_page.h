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

// The languages the public page speaks.
enum class TPageLanguage { Russian, English };
inline constexpr int PageLanguageCount = 2;

// The page's language: the page's own switch (?lang=ru or ?lang=en) when it names one, else the
// first of Russian and English the browser's Accept-Language asks for (by weight, then order).
// A browser that asks for neither but for some other language reads English; without the
// header (or with only "*") the page is Russian, as it always was.
TPageLanguage ChoosePageLanguage(std::string_view langParameter, std::string_view acceptLanguage);

// The public high-score page of one difficulty (0..2): tabs for the three, the rows in the
// order given (best first), a link to the page in the other language. The tabs name the
// language only when the reader chose it with that link (`chosen`); else the browser goes on
// choosing. UTF-8, readable from a phone's width to a desktop's.
std::string RenderTablePage(int difficulty, const std::vector<TScoreRow>& rows,
                            TPageLanguage language = TPageLanguage::Russian, bool chosen = false);
// Whether the lang parameter names one of the page's languages.
bool IsPageLanguage(std::string_view langParameter);

// {"difficulty":N,"scores":[{"rank":1,"name":...,"country":...,"score":...,"date":...},...]}
std::string RenderTableJson(int difficulty, const std::vector<TScoreRow>& rows);

}  // namespace pd::scores

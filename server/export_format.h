#pragma once
#include "score_payload.h"
#include "score_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace pd::scores {

// The text that moves scores between stores (SQLite to PostgreSQL, or into a backup): a
// header line "pdscores-export<TAB>1", then one line per score:
// difficulty, score, created_at (Unix seconds), name, country, separated by tabs; name and
// country UTF-8 with "\\", "\t", "\n" and "\r" written as backslash escapes.
std::string WriteExport(const std::vector<TScoreRow>& rows);

// Reads an export, checking every row as a submission is checked (difficulty, score within the
// maximum, names of code page 1251 within the lengths). On the first bad line returns false
// and says which line and why in `error`; `rows` is then left empty.
bool ReadExport(std::string_view text, const TLimits& limits, std::vector<TScoreRow>& rows,
                std::string& error);

}  // namespace pd::scores

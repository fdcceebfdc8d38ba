#pragma once
#include "score_payload.h"
#include "score_store.h"

#include <string>
#include <string_view>
#include <vector>

namespace pd::scores {

// The text that moves scores between stores (SQLite to PostgreSQL, or into a backup): a
// header line "pdscores-export<TAB>2", then one line per score:
// difficulty, score, created_at (Unix seconds), name, country, submission id (empty for a
// score sent without one), separated by tabs; name and country UTF-8 with "\\", "\t", "\n"
// and "\r" written as backslash escapes. The submission ids go along so that a game resending
// a score after a restore is still told it is stored, not given a second row.
std::string WriteExport(const std::vector<TScoreRow>& rows);

// Reads an export of version 2, or of version 1 (the same without the submission id), checking
// every row as a submission is checked (difficulty, score within the maximum, names of code
// page 1251 within the lengths, the id's form). On the first bad line returns false and says
// which line and why in `error`; `rows` is then left empty.
bool ReadExport(std::string_view text, const TLimits& limits, std::vector<TScoreRow>& rows,
                std::string& error);

}  // namespace pd::scores

#pragma once
// The typical correction factors of an unheated space by its kind (UNI/TS
// 11300-1), as the dialogs offer them: b_tr,x of an unheated zone and b_u
// of an unheated room. Both lists begin with the same nine kinds.
#include <QString>

#include <utility>
#include <vector>

namespace caldavia {

// The kinds of unheated space and their b_tr,x, in the order of the list.
const std::vector<std::pair<QString, float>>& TabellaFattoreBtrx();
// The kinds of unheated room and their b_u, in the order of the list.
const std::vector<std::pair<QString, float>>& TabellaFattoreBu();

} // namespace caldavia

#pragma once
// Which keys a text box lets through: the dialogs' boxes and the project
// window's Text1 boxes share it.

namespace caldavia {

enum class FiltroTasti { Nessuno, Decimale, ConSegno };

} // namespace caldavia

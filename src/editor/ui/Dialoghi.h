#pragma once

namespace caldavia {

struct ServiziFinestre;
struct StatoApplicazione;

// The window layer of the dialogs: every dialog run through EseguiDialogo
// shows in its window, the input box and the pick list serve the windows'
// services given, on the program state given (which must outlive them: the
// exact-match choice and the pick go into it), the dialogs' drawings are
// registered.
void InstallaDialoghi(ServiziFinestre& finestre, StatoApplicazione& stato);

} // namespace caldavia

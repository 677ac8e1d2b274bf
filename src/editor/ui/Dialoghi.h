#pragma once

namespace caldavia {

struct ServiziFinestre;

// The window layer of the dialogs: every dialog run through EseguiDialogo
// shows in its window, the input box and the pick list serve the windows'
// services given, the dialogs' drawings are registered.
void InstallaDialoghi(ServiziFinestre& finestre);

} // namespace caldavia

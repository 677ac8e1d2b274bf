#pragma once

namespace caldavia {

// The window layer of the dialogs: every dialog run through EseguiDialogo
// shows in its window, the input box and the pick list serve the core's
// windows services, the dialogs' drawings are registered.
void InstallaDialoghi();

} // namespace caldavia

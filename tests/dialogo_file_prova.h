#pragma once
// The file dialog answered from a script: every request is recorded, each is
// answered with the next of the answers (a chosen file or a cancel), and a
// request past the last answer counts as cancelled.
#include "core/ComandiFile.h"
#include "core/ServiziFinestre.h"

#include <optional>
#include <vector>

namespace caldavia::prova {

struct DialogoFileProva {
    std::vector<RichiestaDialogoFile> richieste;
    std::vector<std::optional<SceltaDialogoFile>> risposte;

    // Becomes the windows' file dialog (Finestre().DialogoFile).
    void InstallaDialogoFile()
    {
        Finestre().DialogoFile = [this](const RichiestaDialogoFile& r) -> std::optional<SceltaDialogoFile> {
            richieste.push_back(r);
            if (risposte.empty())
                return std::nullopt;
            const std::optional<SceltaDialogoFile> s = risposte.front();
            risposte.erase(risposte.begin());
            return s;
        };
    }
    // The next answer of the file dialog.
    void Scegli(const QString& percorso, int filtro = 1) { risposte.push_back(SceltaDialogoFile{percorso, filtro}); }
    void Annulla() { risposte.push_back(std::nullopt); }
};

} // namespace caldavia::prova

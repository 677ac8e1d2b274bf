#pragma once
// The open project as the program holds it: the project value (core/Progetto.h:
// its model, results, plan, path and flags), the notices its views listen to
// (core/Notifiche.h). A new or opened project replaces the value whole; the
// notices stay with the document, as the windows that listen stay open.
#include "core/Notifiche.h"
#include "core/Progetto.h"

#include <memory>

namespace caldavia {

class DocumentoProgetto {
public:
    // A new, empty project (as the model's constructor makes it: no
    // creation date, untitled, never saved).
    DocumentoProgetto();
    ~DocumentoProgetto();
    DocumentoProgetto(const DocumentoProgetto&) = delete;
    DocumentoProgetto& operator=(const DocumentoProgetto&) = delete;

    // The open project. It keeps its address for the document's life: a new
    // or opened project is assigned over it.
    Progetto& Aperto() { return *progetto_; }
    const Progetto& Aperto() const { return *progetto_; }
    // Its notices.
    AvvisiProgetto& Avvisi() { return *avvisi_; }

private:
    std::unique_ptr<Progetto> progetto_;
    std::unique_ptr<AvvisiProgetto> avvisi_;
};

// The program's document, made once and never destroyed (the listeners of
// its notices may outlive the application object).
DocumentoProgetto& DocumentoCorrente();

// After a calculation on p: the notice that the results were calculated
// (AvvisiProgetto::risultatiCalcolati) when p is the program's open project;
// a copy or a project of a test's own is calculated without it. For the
// callers that are given a bare project.
void AnnunciaRisultatiCalcolati(const Progetto& p);

} // namespace caldavia

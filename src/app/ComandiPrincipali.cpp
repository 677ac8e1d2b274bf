#include "app/ComandiPrincipali.h"

#include "app/ComandiArchivio.h"
#include "app/ComandiMenu.h"
#include "app/ComandiModifica.h"
#include "app/MenuContestuali.h"
#include "core/Comandi.h"
#include "core/DocumentoProgetto.h"
#include "core/Progetto.h"
#include "plan/ComandiMenuPiano.h"
#include "projectfile/ComandiProgetto.h"

namespace caldavia {

namespace {

ComandiPiano* motorePiano = nullptr;

} // namespace

void RegistraMotorePiano(ComandiPiano* motore) { motorePiano = motore; }
ComandiPiano* MotorePiano() { return motorePiano; }

bool EseguiComandoPrincipale(const QString& nome)
{
    DocumentoProgetto& documento = DocumentoCorrente();
    Progetto& p = documento.Aperto();
    // Save has a rule of its own (the editor in front first); the other
    // buttons that stand for a menu entry run the entry.
    if (EseguiComandoMenu(nome))
        return true;
    if (const PulsanteToolbar* b = Comandi().TrovaPulsante(nome); b && !b->Comando().isEmpty()) {
        if (EseguiComandoPrincipale(b->Comando()))
            return true;
    }
    return EseguiComandoProgetto(documento, nome) || (motorePiano && EseguiComandoPiano(*motorePiano, nome))
           || EseguiComandoArchivio(nome)
           || EseguiComandoModifica(p, nome)
           || EseguiMenuContestuale(p, nome);
}

void RegistraComandiPrincipali()
{
    RegistraComandiArchivio();
    RegistraComandiMenu();
    RegistraMenuContestuali();
    RegistraComandiModifica();
    RegistraComandiPiano(Comandi(), motorePiano);
}

} // namespace caldavia

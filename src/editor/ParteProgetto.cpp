/*
 * Ties a page to the window's coordinator and forwards the shared operations to it. The
 * constructor binds references, so a page works on the coordinator's own document, state and
 * controls, and the coordinator must outlive it.
 */
#include "editor/ParteProgetto.h"

#include "editor/LogicaProgetto.h"

namespace caldavia {

ParteProgetto::ParteProgetto(LogicaProgetto& logica)
    : logica_(logica), c_(logica.c_), doc_(logica.doc_), stato_(logica.stato_), impostazioni_(logica.impostazioni_),
      comandi_(logica.comandi_), barra_(logica.barra_), finestre_(logica.finestre_), porte_(logica.porte_),
      dialoghi_(logica.dialoghi_), archivio_(logica.archivio_)
{
}

ParteProgetto::~ParteProgetto() = default;

// Asked of the coordinator at each call, not kept like the references, so a page gets the project
// that the coordinator returns at that moment.
Progetto& ParteProgetto::P() const { return logica_.P(); }

CelleGriglia* ParteProgetto::Griglia(const QString& nome) { return logica_.Griglia(nome); }

bool ParteProgetto::Utente() const { return logica_.Utente(); }

// The signal is the coordinator's, so listeners connect to it and not to the page.
void ParteProgetto::immagineCambiata(const QString& nome) { emit logica_.immagineCambiata(nome); }

void ParteProgetto::AggiornaProgetto() { logica_.AggiornaProgetto(); }

void ParteProgetto::carica_albero() { logica_.carica_albero(); }

void ParteProgetto::MostraNumero(const QString& nome, double valore, const QString& maschera)
{
    logica_.MostraNumero(nome, valore, maschera);
}

void ParteProgetto::MostraLista(const QString& nome, int posizione) { logica_.MostraLista(nome, posizione); }

void ParteProgetto::MostraText1(int indice) { logica_.MostraText1(indice); }

void ParteProgetto::MostraText1(int indice, double valore) { logica_.MostraText1(indice, valore); }

} // namespace caldavia

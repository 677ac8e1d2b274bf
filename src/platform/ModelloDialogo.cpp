/*
 * Holds the state and event flow of a modal dialog without any widget. The building methods append
 * controls to one list; the event methods look a control up by name, update its state and then
 * call the matching virtual handler, which may end the dialog through Chiudi. Once an outcome is
 * recorded, the event methods that reach those handlers do nothing. EseguiDialogo passes the
 * dialog to the installed runner and cancels it if it comes back open; CatturaDialoghi replaces
 * that runner for its own lifetime.
 */
#include "platform/ModelloDialogo.h"
#include "platform/NomiControlli.h"

#include <cassert>

namespace caldavia {

namespace {

// The array name without its index: "Text1(3)" gives "Text1", and a name with no bracket comes
// back whole.
QString base_di(const QString& nome)
{
    const int p = nome.indexOf(QLatin1Char('('));
    return p < 0 ? nome : nome.left(p);
}

} // namespace

ModelloDialogo::ModelloDialogo(QString nome, QString caption) : Caption(std::move(caption)), nome_(std::move(nome)) {}

ModelloDialogo::~ModelloDialogo() = default;

QString ModelloDialogo::NomeIndice(const QString& base, int indice)
{
    return base + QLatin1Char('(') + QString::number(indice) + QLatin1Char(')');
}

bool ModelloDialogo::Esiste(const QString& nome) const
{
    for (const auto& c : controlli_)
        if (c.nome == nome)
            return true;
    return false;
}

Controllo& ModelloDialogo::operator[](const QString& nome)
{
    // The first match wins if two controls share a name.
    for (auto& c : controlli_)
        if (c.nome == nome)
            return c;
    NomeControlloSconosciuto(nome_, nome);
    assert(!"control not in the dialog");
    // The spare control is reset on each miss, so values written to it after an earlier miss do
    // not show up in this one.
    riserva_ = Controllo{};
    return riserva_;
}

const Controllo& ModelloDialogo::operator[](const QString& nome) const
{
    return const_cast<ModelloDialogo&>(*this)[nome];
}

void ModelloDialogo::Clic(const QString& nome)
{
    // Esiste is asked first because operator[] would report an unknown name; an event for one is
    // simply dropped.
    if (Chiuso() || !Esiste(nome))
        return;
    Controllo& c = (*this)[nome];
    if (!c.abilitato)
        return;
    if (c.tipo == TipoControllo::Opzione)
        ScegliOpzione(nome);
    else if (c.tipo == TipoControllo::Spunta)
        c.indice = c.indice == 1 ? 0 : 1;
    suClic(nome);
}

void ModelloDialogo::Scelta(const QString& nome, int indice)
{
    if (Chiuso() || !Esiste(nome))
        return;
    Controllo& c = (*this)[nome];
    if (!c.abilitato)
        return;
    // With three rows, index 3 or -2 becomes -1 (no choice), and the handler still runs.
    c.indice = indice >= 0 && indice < c.voci.size() ? indice : -1;
    suScelta(nome);
}

void ModelloDialogo::Modifica(const QString& nome, const QString& testo)
{
    // Unlike Clic and Scelta, this does not look at abilitato; the text is stored as given,
    // without applying filtro or lunghezza.
    if (Chiuso() || !Esiste(nome))
        return;
    (*this)[nome].testo = testo;
    suModifica(nome);
}

void ModelloDialogo::Fuoco(const QString& nome)
{
    if (Chiuso() || !Esiste(nome))
        return;
    // The handler runs before the text is remembered, so a text it puts in the box is the one
    // testoAlFuoco keeps.
    suFuoco(nome);
    (*this)[nome].testoAlFuoco = (*this)[nome].testo;
}

void ModelloDialogo::Uscita(const QString& nome)
{
    if (!Chiuso() && Esiste(nome))
        suUscita(nome);
}

void ModelloDialogo::Tasto(const QString&, int16_t&) {}

void ModelloDialogo::Premuto(const QString& nome)
{
    if (!Chiuso() && Esiste(nome))
        suPremuto(nome);
}

void ModelloDialogo::DoppioClic(const QString& nome)
{
    if (!Chiuso() && Esiste(nome))
        suDoppioClic(nome);
}

void ModelloDialogo::RigaGriglia(const QString& nome, int riga, bool doppio)
{
    if (!Chiuso() && Esiste(nome))
        suRigaGriglia(nome, riga, doppio);
}

void ModelloDialogo::RigaCorrente(const QString& nome, int riga)
{
    if (Chiuso() || !Esiste(nome))
        return;
    Controllo& c = (*this)[nome];
    // A row outside the grid leaves the highlight alone and calls no handler, whereas RigaGriglia
    // passes such a row on.
    if (riga < 0 || riga >= int(c.celle.size()))
        return;
    c.indice = riga;
    suRigaCorrente(nome, riga);
}

void ModelloDialogo::Chiusura()
{
    if (!Chiuso())
        suChiusura();
}

void ModelloDialogo::Digita(const QString& nome, const QString& testo)
{
    // Each step checks for itself whether the dialog is closed: if suModifica closes it, Uscita
    // does nothing.
    Fuoco(nome);
    Modifica(nome, testo);
    Uscita(nome);
}

void ModelloDialogo::Chiudi(EsitoDialogo esito, const QString& risposta)
{
    // Only records the outcome; whoever shows the dialog has to look at Chiuso(). A second call
    // replaces the first outcome and answer.
    esito_ = esito;
    risposta_ = risposta;
}

Controllo& ModelloDialogo::Aggiungi(Controllo c)
{
    controlli_.push_back(std::move(c));
    return controlli_.back();
}

Controllo& ModelloDialogo::Etichetta(const QString& nome, const QString& testo, const QString& genitore, bool accanto)
{
    Controllo c;
    c.nome = nome;
    c.tipo = TipoControllo::Etichetta;
    c.testo = testo;
    c.genitore = genitore;
    c.accanto = accanto;
    return Aggiungi(std::move(c));
}

Controllo& ModelloDialogo::Casella(const QString& nome, const QString& genitore, bool accanto, FiltroTasti filtro,
                                   int lunghezza)
{
    Controllo c;
    c.nome = nome;
    c.tipo = TipoControllo::Casella;
    c.genitore = genitore;
    c.accanto = accanto;
    c.filtro = filtro;
    c.lunghezza = lunghezza;
    c.destra = true;
    return Aggiungi(std::move(c));
}

Controllo& ModelloDialogo::Elenco(const QString& nome, const QStringList& voci, const QString& genitore, bool accanto)
{
    Controllo c;
    c.nome = nome;
    c.tipo = TipoControllo::Elenco;
    c.voci = voci;
    c.genitore = genitore;
    c.accanto = accanto;
    return Aggiungi(std::move(c));
}

Controllo& ModelloDialogo::Opzione(const QString& nome, const QString& testo, const QString& genitore, bool accanto)
{
    Controllo& c = Etichetta(nome, testo, genitore, accanto);
    c.tipo = TipoControllo::Opzione;
    // Starts at 0, not the general -1, so the button counts as not chosen until ScegliOpzione sets
    // 1.
    c.indice = 0;
    return c;
}

Controllo& ModelloDialogo::Spunta(const QString& nome, const QString& testo, const QString& genitore, bool accanto)
{
    Controllo& c = Etichetta(nome, testo, genitore, accanto);
    c.tipo = TipoControllo::Spunta;
    c.indice = 0;
    return c;
}

Controllo& ModelloDialogo::Pulsante(const QString& nome, const QString& testo, const QString& genitore, bool accanto)
{
    Controllo& c = Etichetta(nome, testo, genitore, accanto);
    c.tipo = TipoControllo::Pulsante;
    return c;
}

Controllo& ModelloDialogo::Risultato(const QString& nome, const QString& genitore, bool accanto)
{
    Controllo& c = Etichetta(nome, QString(), genitore, accanto);
    c.tipo = TipoControllo::Risultato;
    c.destra = true;
    return c;
}

Controllo& ModelloDialogo::Cornice(const QString& nome, const QString& titolo, const QString& genitore, bool accanto)
{
    Controllo& c = Etichetta(nome, titolo, genitore, accanto);
    c.tipo = TipoControllo::Cornice;
    return c;
}

Controllo& ModelloDialogo::Immagine(const QString& nome, const QString& chiave, const QString& genitore, bool accanto)
{
    Controllo& c = Etichetta(nome, chiave, genitore, accanto);
    c.tipo = TipoControllo::Immagine;
    return c;
}

void ModelloDialogo::PulsantiOkAnnulla()
{
    Pulsante(QStringLiteral("Command1(0)"), QStringLiteral("Ok")).predefinito = true;
    // The frame is spelled out only because accanto comes after it in the parameter list.
    Pulsante(QStringLiteral("Command1(1)"), QStringLiteral("Annulla"), BarraPulsanti, true).annulla = true;
}

void ModelloDialogo::Abilita(const QStringList& nomi, bool si)
{
    for (const auto& n : nomi)
        (*this)[n].abilitato = si;
}

void ModelloDialogo::Mostra(const QStringList& nomi, bool si)
{
    for (const auto& n : nomi)
        (*this)[n].visibile = si;
}

int ModelloDialogo::OpzioneScelta(const QString& base, const QString& genitore) const
{
    int scelta = -1;
    for (const auto& c : controlli_) {
        if (c.tipo != TipoControllo::Opzione || base_di(c.nome) != base || c.indice != 1)
            continue;
        // Without a frame the whole dialog is searched; if the array has a chosen option in more
        // than one frame, the last in list order is returned.
        if (!genitore.isEmpty() && c.genitore != genitore)
            continue;
        const int a = c.nome.indexOf(QLatin1Char('('));
        // For "Option1(2)" the bracket is at 7 and the size is 10, so one character from position
        // 8 is read: 2. A name without an index counts as 0.
        scelta = a < 0 ? 0 : c.nome.mid(a + 1, c.nome.size() - a - 2).toInt();
    }
    return scelta;
}

void ModelloDialogo::ScegliOpzione(const QString& nome)
{
    Controllo& scelta = (*this)[nome];
    const QString base = base_di(nome);
    // The group includes the chosen option itself, so its 1 must be set after this loop.
    for (auto& c : controlli_)
        if (c.tipo == TipoControllo::Opzione && base_di(c.nome) == base && c.genitore == scelta.genitore)
            c.indice = 0;
    scelta.indice = 1;
}

EsecutoreDialogo& EsecutoreDialoghi()
{
    static EsecutoreDialogo esecutore;
    return esecutore;
}

namespace {

// Presses the first cancel button that is enabled and visible. If there is none, or its handler
// leaves the dialog open, the close box follows.
void annulla(ModelloDialogo& d)
{
    if (d.Chiuso())
        return;
    for (const auto& c : d.Controlli())
        if (c.annulla && c.abilitato && c.visibile) {
            d.Clic(c.nome);
            break;
        }
    if (!d.Chiuso())
        d.Chiusura();
}

} // namespace

QString EseguiDialogo(ModelloDialogo& dialogo)
{
    if (auto& esecutore = EsecutoreDialoghi())
        esecutore(dialogo);
    // Runs after the runner too; it does nothing when the dialog is already closed.
    annulla(dialogo);
    return dialogo.Risposta();
}

CatturaDialoghi::CatturaDialoghi(std::function<void(ModelloDialogo&)> copione)
    : precedente_(EsecutoreDialoghi())
{
    // The runner keeps a pointer to this object, so it must be replaced before the object goes;
    // the destructor does that.
    EsecutoreDialoghi() = [this, copione = std::move(copione)](ModelloDialogo& d) {
        // Recorded before the script runs, so a dialog opened from within the script is listed
        // after its parent.
        aperti_ << d.Nome();
        if (copione)
            copione(d);
    };
}

CatturaDialoghi::~CatturaDialoghi()
{
    EsecutoreDialoghi() = precedente_;
}

} // namespace caldavia

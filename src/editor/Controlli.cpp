/*
 * Holds the state of a window's controls in a hash keyed by name and tells listeners when an entry
 * changes. The setters fetch the entry through Modifica, store the new value and call Avvisa,
 * which emits cambiato at once or queues the name while a group is open. ImpostaValore also runs
 * the handler registered for the name, after the value is stored. Reads go through operator(),
 * which leaves the hash as it is.
 */
#include "editor/Controlli.h"

namespace caldavia {

const StatoControllo& ControlliFinestra::operator()(const QString& nome) const
{
    Verifica(nome);
    // One shared default state answers for names not yet written, so a read adds no entry and
    // Esiste stays false for them.
    static const StatoControllo vuoto;
    const auto i = controlli_.constFind(nome);
    return i == controlli_.constEnd() ? vuoto : *i;
}

StatoControllo& ControlliFinestra::Modifica(const QString& nome)
{
    Verifica(nome);
    return controlli_[nome];
}

void ControlliFinestra::Avvisa(const QString& nome)
{
    if (gruppo_ > 0) {
        // segnati_ answers quickly whether a name is already queued, while inAttesa_ keeps the
        // order in which names first changed.
        if (!segnati_.contains(nome)) {
            segnati_.insert(nome, true);
            inAttesa_ << nome;
        }
        return;
    }
    emit cambiato(nome);
}

void ControlliFinestra::FineGruppo()
{
    // Groups nest: only the call that brings the counter to 0 delivers. A call with no open group
    // does nothing.
    if (gruppo_ == 0 || --gruppo_ > 0)
        return;
    // The queue is moved out and both containers are emptied before emitting, so a slot that opens
    // a new group can queue the same names again.
    const QStringList nomi = std::move(inAttesa_);
    inAttesa_.clear();
    segnati_.clear();
    for (const QString& n : nomi)
        emit cambiato(n);
}

void ControlliFinestra::ImpostaTesto(const QString& nome, const QString& testo)
{
    StatoControllo& c = Modifica(nome);
    // The flag drops before the comparison, so giving the box the text it already has still makes
    // it untouched.
    c.toccato = false;
    if (c.testo == testo)
        return;
    c.testo = testo;
    Avvisa(nome);
}

void ControlliFinestra::TestoUtente(const QString& nome, const QString& testo)
{
    StatoControllo& c = Modifica(nome);
    // The widget already shows it: no notice.
    c.testo = testo;
    c.toccato = true;
}

void ControlliFinestra::ImpostaValore(const QString& nome, int valore)
{
    StatoControllo& c = Modifica(nome);
    if (c.valore == valore)
        return;
    c.valore = valore;
    Avvisa(nome);
    const auto g = gestori_.constFind(nome);
    // Inside a group the notice waits but the handler still runs at once, and it already reads the
    // new value.
    if (g != gestori_.constEnd() && *g)
        (*g)();
}

void ControlliFinestra::ImpostaValoreSilenzioso(const QString& nome, int valore)
{
    StatoControllo& c = Modifica(nome);
    if (c.valore == valore)
        return;
    c.valore = valore;
    Avvisa(nome);
}

void ControlliFinestra::ImpostaVoci(const QString& nome, const QStringList& voci)
{
    StatoControllo& c = Modifica(nome);
    c.voci = voci;
    // The position is reset directly, not through ImpostaValore, so refilling a list does not run
    // its handler.
    c.valore = -1;
    Avvisa(nome);
}

QString ControlliFinestra::TestoVoce(const QString& nome) const
{
    const StatoControllo& c = (*this)(nome);
    return c.valore >= 0 && c.valore < c.voci.size() ? c.voci[c.valore] : QString();
}

void ControlliFinestra::Abilita(const QString& nome, bool abilitato)
{
    StatoControllo& c = Modifica(nome);
    if (c.abilitato == abilitato)
        return;
    c.abilitato = abilitato;
    Avvisa(nome);
}

void ControlliFinestra::Mostra(const QString& nome, bool visibile)
{
    StatoControllo& c = Modifica(nome);
    if (c.visibile == visibile)
        return;
    c.visibile = visibile;
    Avvisa(nome);
}

void ControlliFinestra::ImpostaSuggerimento(const QString& nome, const QString& testo)
{
    StatoControllo& c = Modifica(nome);
    if (c.suggerimento == testo)
        return;
    c.suggerimento = testo;
    Avvisa(nome);
}

int ControlliFinestra::Pagine(const QString& nome) const
{
    const QString& caption = (*this)(nome).testo;
    // Titles are one more than separators: "A|B" has one bar and gives 2 pages.
    return caption.isEmpty() ? 0 : int(caption.count(QLatin1Char('|'))) + 1;
}

void ControlliFinestra::ImpostaCaption(const QString& nome, const QString& caption)
{
    StatoControllo& c = Modifica(nome);
    if (c.testo != caption) {
        c.testo = caption;
        Avvisa(nome);
    }
    const int pagine = Pagine(nome);
    // With page 3 shown and the caption cut to "A|B", the page becomes 1, the last one. From -1 it
    // becomes 0, and an empty caption gives -1. ImpostaValore runs the handler if the page moves.
    if (pagine == 0)
        ImpostaValore(nome, -1);
    else if (c.valore >= pagine || c.valore < 0)
        ImpostaValore(nome, c.valore < 0 ? 0 : pagine - 1);
}

void ControlliFinestra::RegistraGestore(const QString& nome, std::function<void()> gestore)
{
    Verifica(nome);
    gestori_.insert(nome, std::move(gestore));
}

} // namespace caldavia

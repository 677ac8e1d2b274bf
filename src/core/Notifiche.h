#pragma once
// What several windows may need to hear, as Qt signals on one object each.
// A window connects with itself as the context object
// (QObject::connect(&AvvisiDelProgetto(), &AvvisiProgetto::sostituito, this, ...)),
// so that its connections end when it is destroyed; any number of windows
// may listen, each hears every notice.
#include <QObject>
#include <QString>

namespace caldavia {

// The open project (core/Progetto.h).
class AvvisiProgetto : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // A new or opened project replaced the previous one: the views refill
    // from the document that sends it (DocumentoProgetto). A listener that marks the project modified
    // while it refills changes nothing: the project starts unmodified.
    void sostituito();
    // A project file was opened, or the project was written, under this path.
    void aperto(const QString& percorso);
    void salvato(const QString& percorso);
    // The project has unsaved changes (SegnaProgettoModificato): the save
    // commands follow, ahead of the other listeners (CollegaComandiAlDocumento).
    void modificato();
    // An operation of the program changed the model under the views (zones
    // merged, ...): they refill from it.
    void modelloCambiato();
    // A calculation refreshed the results of the open project.
    void risultatiCalcolati();
    // The plan of the open project was loaded or replaced.
    void pianoCambiato();
    // The windows of the project's results (charts, results, certificate
    // preview) close (ChiudiFinestreProgetto).
    void finestreRisultatiChiuse();
    // After them, with the project's totals and flags cleared: the commands
    // go back to their state without a project (CollegaComandiAlDocumento).
    void chiuso();
    // A new, empty project took the place of the open one
    // (NuovoProgettoSenzaAvviso), before the views refill (sostituito): the
    // snap mode goes back to none (CollegaComandiAlDocumento).
    void azzerato();
};
// The notices of the program's document (DocumentoCorrente().Avvisi()), for
// app/ and the tests.
AvvisiProgetto& AvvisiDelProgetto();

// The settings (core/Impostazioni.h).
class AvvisiImpostazioni : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // At the end of LeggiImpostazioni: the windows apply what they show of
    // the settings (placement, page set-up, view, recent files).
    void lette();
    // At the start of SalvaImpostazioni: the windows copy their state (bounds,
    // view ticks) into the settings.
    void daSalvare();
};
// The program's channel of these notices. The settings it speaks of are a
// value that is copied (the options dialog works on a copy), so that the
// channel cannot be theirs: app/ hands it to LeggiImpostazioni and
// SalvaImpostazioni and to the project commands in the start-up services
// (ServiziAvvio::avvisiImpostazioni; for app/ and the tests).
AvvisiImpostazioni& AvvisiDelleImpostazioni();

// The archive database: rows added to a table by an operation outside its
// archive window (a project item stored into the archive). The open archive
// window of that table reads its rows again.
class AvvisiArchivi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void righeAggiunte(const QString& tabella);
};
// The program's one channel of these notices (no state; the archive
// services and windows below app/ reach it here).
AvvisiArchivi& AvvisiDegliArchivi();

// A menu entry or a toolbar button of the command registry (core/Comandi.h)
// changed: its name or key.
class AvvisiComandi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void cambiato(const QString& nome);
};

// A panel of the status bar (core/BarraStato.h) changed: its number.
class AvvisiBarraStato : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void cambiato(int pannello);
};

} // namespace caldavia

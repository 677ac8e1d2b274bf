#pragma once
// The pages of the project window, made into the window's controls.
#include "editor/ui/FinestraProgetto.h"

#include <QStringList>
#include <vector>

namespace caldavia {

class CostruttorePagine {
public:
    explicit CostruttorePagine(FinestraProgetto& f) : f_(f) {}
    std::vector<QWidget*> PaginePrincipali();

private:
    struct Voce {
        enum Tipo { Casella, Fisso, Lista, Spunta, Opzioni, Pulsante } tipo;
        QString nome;
        QString didascalia; // "" for a box of Text1: the caption of its row
        QStringList opzioni = {};
    };
    QWidget* Pannello(const QString& titolo, const std::vector<Voce>& voci, const QString& nome = {});
    QWidget* Scorrevole(const std::vector<QWidget*>& pannelli);
    QWidget* Generale();
    QWidget* Edificio();
    QWidget* Impianto();
    QWidget* Strutture();
    QWidget* Rinnovabili();
    QWidget* TipiStruttura();
    QWidget* TipiPonte();
    QWidget* Strati();
    QWidget* Rete(); // PaginaRete.cpp
    FinestraProgetto& f_;
};

} // namespace caldavia

#pragma once
// The pages of the project window, made into the window's controls.
#include "editor/ui/FinestraProgetto.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>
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
        // A button "Scegli..." beside the control, by its name, and its click.
        QString pulsante = {};
        std::function<void()> clic = {};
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
    // The generator page and the plant's buttons (PagineImpianto.cpp).
    QWidget* Generatore();
    QWidget* Pulsanti(const std::vector<std::pair<QString, QString>>& pulsanti);
    // The rows of the boxes Text1(i), each under the caption of its field.
    static std::vector<Voce> Caselle(std::initializer_list<int> indici);
    QWidget* Rete(); // PaginaRete.cpp
    FinestraProgetto& f_;
};

} // namespace caldavia

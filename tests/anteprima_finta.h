#pragma once
// A preview that only records: the toggles, the rebuilds by name, and the
// report its list shows.
#include "core/Anteprima.h"

#include <QStringList>

namespace caldavia::prova {

struct AnteprimaFinta : AnteprimaStampa {
    int16_t Pagina() const override { return 1; }
    void ImpostaPagina(int16_t) override {}
    int16_t NumeroPagine() const override { return 1; }
    void StampaDocumento() override {}
    void SalvaRTF() override {}
    void SalvaPdf() override {}
    void SalvaHTM() override {}
    void Zoom(const QString&) override {}
    QString ReportSelezionato() const override { return selezionato; }
    void RigeneraReport(const QString& nome) override { rigenerati << nome; }
    void Commuta() override { ++commutazioni; }
    QString selezionato;
    QStringList rigenerati;
    int commutazioni = 0;
};

} // namespace caldavia::prova

#include "archives/StratiStruttura.h"

#include "core/StatoApplicazione.h"

namespace caldavia {

const std::vector<ColonnaStrati>& ColonneGrid1()
{
    static const std::vector<ColonnaStrati> c;
    return c;
}

const QStringList& VociCombo1()
{
    static const QStringList v;
    return v;
}

LogicaStrati::LogicaStrati(QSqlDatabase db, StatoApplicazione& stato)
    : db_(db), stato_(stato),
      rs_(std::make_unique<RecordSetArchivio>(db, QStringLiteral("Strati"), QStringLiteral("ID_strato")))
{
}

LogicaStrati::~LogicaStrati() = default;

void LogicaStrati::Apri(int32_t chiave) { chiave_ = chiave; }
void LogicaStrati::Chiudi() {}
void LogicaStrati::mostra_strato() {}
bool LogicaStrati::SalvaStrato() { return false; }
void LogicaStrati::AzzeraStrato() {}
void LogicaStrati::aggiorna_schede_strati() {}
void LogicaStrati::Funzioni2(const QString&) {}
void LogicaStrati::IncollaMateriale() {}
void LogicaStrati::InserisciMaterialeArchivio() {}
void LogicaStrati::CopiaStratiNegliAppunti() {}
bool LogicaStrati::IncollaStratiStruttura(int32_t, int32_t) { return false; }
void LogicaStrati::ImpostaImmagineUtente(const QByteArray&) {}
void LogicaStrati::Combo1_Click(int) {}
void LogicaStrati::C1Tab2_Click(int) {}
void LogicaStrati::Text3_GotFocus(int) {}
void LogicaStrati::Text3_KeyPress(int, int16_t&) {}
void LogicaStrati::Text3_LostFocus(int) {}
void LogicaStrati::Option1_Click(int) {}
void LogicaStrati::RecADOStrati_WillMove() {}
void LogicaStrati::Grid1_RowColChange() {}
void LogicaStrati::committa(int) {}
void LogicaStrati::messaggioStato(const QString&) {}
void LogicaStrati::memorizzaERicalcola() {}
bool LogicaStrati::scrivi() { return false; }
void LogicaStrati::mostraRetino() {}
void LogicaStrati::materialeSullaScheda(const MaterialeArchivio&, bool) {}

} // namespace caldavia

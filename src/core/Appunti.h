#pragma once
// The system clipboard as the Edit and picture commands use it: plain text
// and a bitmap. What is put between two emptyings goes out as one piece of
// data, so that a copied text and a copied diagram sit on the clipboard side
// by side. Without a GUI application (the dump tool) the clipboard is a
// private one of the process.
#include <QImage>
#include <QString>

namespace caldavia {

class AppuntiSistema {
public:
    virtual ~AppuntiSistema() = default;
    virtual bool ContieneTesto() const;
    virtual bool ContieneImmagine() const;
    virtual QString Testo() const;
    virtual QImage Immagine() const;
    // Nothing on the clipboard.
    virtual void Svuota();
    // The text joins the picture put since the last emptying, if any.
    virtual void ImpostaTesto(const QString& testo);
    // The picture joins the text put since the last emptying, if any.
    virtual void ImpostaImmagine(const QImage& immagine);

protected:
    // Hands the pieces to the system clipboard.
    virtual void Pubblica();

    QString testo_;
    QImage immagine_;
    bool conTesto_ = false;
};

AppuntiSistema& Appunti();
// The clipboard the commands use from now on (a test's); nullptr goes back
// to the system's.
void ImpostaAppunti(AppuntiSistema* appunti);

} // namespace caldavia

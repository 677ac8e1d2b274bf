/*
 * Puts text and images on the system clipboard when there is a GUI application, and otherwise
 * works on copies kept in the object. The setters store their copy first and then publish; the
 * readers prefer the system clipboard, so they also see what other programs put there. Appunti()
 * gives the installed replacement, or the built-in object when there is none.
 */
#include "core/Appunti.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace caldavia {

namespace {
QClipboard* clipboardDiSistema()
{
    // With no application, or a QCoreApplication only, the cast yields null and callers use their
    // copies.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

bool AppuntiSistema::ContieneTesto() const
{
    if (const QClipboard* c = clipboardDiSistema()) {
        const QMimeData* dati = c->mimeData();
        return dati && dati->hasText();
    }
    return conTesto_;
}

bool AppuntiSistema::ContieneImmagine() const
{
    if (const QClipboard* c = clipboardDiSistema()) {
        const QMimeData* dati = c->mimeData();
        return dati && dati->hasImage();
    }
    return !immagine_.isNull();
}

QString AppuntiSistema::Testo() const
{
    if (const QClipboard* c = clipboardDiSistema())
        return c->text();
    return testo_;
}

QImage AppuntiSistema::Immagine() const
{
    if (const QClipboard* c = clipboardDiSistema())
        return c->image();
    return immagine_;
}

void AppuntiSistema::Svuota()
{
    testo_.clear();
    immagine_ = QImage();
    conTesto_ = false;
    if (QClipboard* c = clipboardDiSistema())
        c->clear();
}

void AppuntiSistema::ImpostaTesto(const QString& testo)
{
    testo_ = testo;
    conTesto_ = true;
    Pubblica();
}

void AppuntiSistema::ImpostaImmagine(const QImage& immagine)
{
    immagine_ = immagine;
    Pubblica();
}

void AppuntiSistema::Pubblica()
{
    QClipboard* c = clipboardDiSistema();
    if (!c)
        return;
    auto* dati = new QMimeData;
    // Text and image are published together, so setting one keeps the other until Svuota.
    if (conTesto_)
        dati->setText(testo_);
    if (!immagine_.isNull())
        dati->setImageData(immagine_);
    // The clipboard takes ownership of the data, so it is not deleted here.
    c->setMimeData(dati);
}

namespace {
AppuntiSistema appuntiDiSistema;
AppuntiSistema* appuntiAttuali = nullptr;
} // namespace

AppuntiSistema& Appunti() { return appuntiAttuali ? *appuntiAttuali : appuntiDiSistema; }

void ImpostaAppunti(AppuntiSistema* appunti) { appuntiAttuali = appunti; }

} // namespace caldavia

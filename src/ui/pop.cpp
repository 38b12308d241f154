/*
 * Builds the start-up splash as one borderless window that a single label fills with the picture,
 * drawn twice as large where the screen is dense. The label is sized in twips, like the form it
 * comes from. The window is then centred on the primary screen's available area.
 */
#include "ui/pop.h"

#include "ui/controltable.h"
#include "ui/look.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

pop::pop(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("pop"));
    Look::keepLight(this);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(0, 0, twipsToPixels(6000), twipsToPixels(3000));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setAutoFillBackground(true);
    Look::setBackground(picture, Look::windowBackground());
    picture->setPixmap(Look::picture(QStringLiteral(":/splash.jpg"), devicePixelRatioF()));

    // Ten twips less high than the picture, which loses its bottom row to the edge.
    setFixedSize(twipsToPixels(6000), twipsToPixels(2990));
    // The fixed size has to be set first, because alignedRect centres whatever size() returns at
    // this point.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
        QGuiApplication::primaryScreen()->availableGeometry()));
}

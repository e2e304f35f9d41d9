#pragma once

// Accelerator clashes: two texts of one menu or one window that take the
// same letter, so that typing it only moves between them and chooses
// neither.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <map>

// The accelerator of a text, lower case; a null character when it has none.
inline QChar Mnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == QLatin1Char('&'))
        {
            if (text[i + 1] != QLatin1Char('&'))
                return text[i + 1].toLower();
            ++i;
        }
    return QChar();
}

// Texts that share an accelerator, as "a: Text one / Text two".
inline QStringList Clashes(const QStringList& texts)
{
    std::map<QChar, QStringList> byKey;
    for (const QString& text : texts)
        if (const QChar key = Mnemonic(text); !key.isNull())
            byKey[key].append(text);
    QStringList clashes;
    for (const auto& [key, owners] : byKey)
        if (owners.size() > 1)
            clashes.append(QString(key) + QStringLiteral(": ") +
                           owners.join(QStringLiteral(" / ")));
    return clashes;
}

// The texts of a dialog's buttons, labels, group boxes and tabs.
inline QStringList DialogTexts(const QWidget& dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&dialog))
            texts.append(button->text());
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisibleTo(&dialog) && label->buddy())
            texts.append(label->text());
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
        if (box->isCheckable())
            texts.append(box->title());
    for (const QTabBar* tabs : dialog.findChildren<QTabBar*>())
        for (int i = 0; i < tabs->count(); ++i)
            texts.append(tabs->tabText(i));
    return texts;
}

inline QStringList MenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator() && action->isVisible())
            texts.append(action->text());
    return texts;
}

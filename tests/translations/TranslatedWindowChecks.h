/*
 * Windows are shown and given time to lay themselves out before they are pictured and their texts
 * compared, while menus are read straight from their actions without being opened. Clashes are
 * reported with EXPECT, so one of them does not keep the remaining windows from being checked.
 */
#pragma once

// What the tests of the windows in each language share: accelerator clashes
// among a menu's or a dialog's texts, and a picture of a window when
// LOTWICK_SCREENSHOT_DIR names a folder.
#include "AcceleratorClashes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void Save(QWidget& widget, const char* name)
{
    const QString folder = qEnvironmentVariable("LOTWICK_SCREENSHOT_DIR");
    // Without a folder nothing is grabbed, so ordinary runs write no files.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget.grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

inline void ExpectUniqueIn(QWidget& dialog, const char* name)
{
    dialog.show();
    QApplication::processEvents();
    Save(dialog, name);
    EXPECT_EQ(Clashes(DialogTexts(dialog)), QStringList()) << name;
    dialog.close();
}

// Each menu is compared within itself and the bar's titles among themselves, since the same letter
// may serve in two different menus. Submenus are followed one level down.
inline void ExpectMenusUnique(QMenuBar& bar, const char* name)
{
    QStringList titles;
    for (QAction* action : bar.actions())
    {
        titles.append(action->text());
        if (QMenu* menu = action->menu())
        {
            EXPECT_EQ(Clashes(MenuTexts(*menu)), QStringList())
                << name << " " << action->text().toStdString();
            for (QAction* inner : menu->actions())
            {
                if (QMenu* sub = inner->menu())
                {
                    EXPECT_EQ(Clashes(MenuTexts(*sub)), QStringList())
                        << name << " " << inner->text().toStdString();
                }
            }
        }
    }
    EXPECT_EQ(Clashes(titles), QStringList()) << name;
}

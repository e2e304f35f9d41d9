/*
 * Gives the sheets one replaceable place for their pickers and the beep. Callers ask Current for
 * the shared object; by default it passes the work on to a temporary CKivoControls or to Qt, and
 * Install puts another object in its place.
 */
#include "CSheetServices.h"

#include "KivoControls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace
{
// The function-local static is created on first use, so it is ready however early Current or
// Install is called.
std::shared_ptr<CSheetServices>& Installed()
{
    static std::shared_ptr<CSheetServices> services;
    return services;
}
} // namespace

CSheetServices::~CSheetServices() = default;

QString CSheetServices::ChooseFile(QWidget* parent, const QString& filter, const QString& current)
{
    // The dialog starts in the folder of the current file; without a current file no folder is
    // given.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    return QFileDialog::getOpenFileName(
        parent, QCoreApplication::translate("CSheetServices", "Open"), folder, filter);
}

int CSheetServices::BrowseTime(double* value, int withSeconds, int allowNegative)
{
    return CKivoControls().BrowseTime(value, withSeconds, allowNegative);
}

int CSheetServices::BrowseNumber(double* value, int decimalPlaces, int allowNegative)
{
    return CKivoControls().BrowseNumber(value, decimalPlaces, allowNegative);
}

int CSheetServices::BrowseDateTime(DateTime& when)
{
    return CKivoControls().BrowseDateTime(when);
}

int CSheetServices::BrowseColor(std::uint32_t* color)
{
    return CKivoControls().BrowseColor(color);
}

int CSheetServices::BrowseFont(LogFont* font, int smallestSize, int largestSize)
{
    return CKivoControls().BrowseFont(font, smallestSize, largestSize);
}

void CSheetServices::Beep()
{
    QApplication::beep();
}

std::shared_ptr<CSheetServices> CSheetServices::Current()
{
    if (Installed() == nullptr)
        Installed() = std::make_shared<CSheetServices>();
    return Installed();
}

void CSheetServices::Install(std::shared_ptr<CSheetServices> services)
{
    // Installing null makes the next call of Current create the default services again.
    Installed() = std::move(services);
}

#pragma once

#include "CDialogHelp.h"
#include "CProgramSettings.h"
#include "DateTimeSpan.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Configure": the settings of the item list window. Works on a copy of the
// values; OK reads the fields back (refusing a count or minutes field that is
// not a whole number), Cancel leaves the copy as it came in.
class CConfigureDlg : public QDialog
{
    Q_OBJECT

public:
    // The program's settings, with their defaults from the settings table,
    // and beside them what the dialog shows that is kept elsewhere. The
    // dialog edits the settings below StoreEditedSettings names, the time
    // offset, the site and the digit height (m_nDigitHeight as one of the
    // four DigitHeightOf heights).
    struct Values : CProgramSettings
    {
        std::string m_strUserID; // Windows-1252
        std::int32_t m_nColumnWidths[11] = {};
        // The width a column ticked again gets: the list's default for its
        // font.
        std::int32_t m_nDefaultWidths[11] = {50, 90, 90, 170, 90, 90, 90, 100, 100, 350, 350};
        // Whether the login entry that starts the program exists.
        bool m_bStartAtLogin = false;

        // Copies the settings whose only effect is their value (the check
        // boxes, the auto update numbers, the alarm) into the program's
        // settings; what has more to do when it changes (the time offset,
        // the site, the digit height) the caller applies itself.
        void StoreEditedSettings(CProgramSettings& settings) const;
    };

    static constexpr int minAutoCount = 1, maxAutoCount = 10;
    static constexpr int minAutoTime = 1, maxAutoTime = 60;
    // A column narrower than this counts as hidden.
    static constexpr int minShownWidth = 3;

    explicit CConfigureDlg(const Values& values, QWidget* parent = nullptr);
    ~CConfigureDlg() override;

    // After OK: the values read from the fields (column widths by the OK
    // rule). Otherwise the values the dialog was given.
    const Values& GetValues() const;

    static int DigitChoiceOf(std::int32_t digitHeight); // <=50:0, 51-80:1, 81-110:2, else 3
    static std::int32_t DigitHeightOf(int choice);      // 50, 80, 110, 140
    static QString AlarmTimeText(double seconds);       // "%d %02d:%02d:%02d" or "%02d:%02d:%02d"
    static QString OffsetText(const DateTimeSpan& offset); // "-" when negative, then "%H:%M:%S"
    static DateTimeSpan OffsetFromSeconds(double seconds); // parts truncated toward zero

    // The keypad time picker (default CKivoControls().BrowseTime) and the
    // file-open chooser (default QFileDialog with the given filter; an empty
    // string on cancel).
    void SetTimePicker(std::function<int(double* value, int withSeconds, int allowNegative)> pick);
    void SetFileChooser(std::function<QString(const QString& filter)> choose);
    // Opens the help topic; by default through the main window found among
    // the dialog's parents.
    void SetHelpHandler(std::function<void(int context)> help)
    {
        m_dialogHelp.SetHandler(std::move(help));
    }

    void OnOK();
    void OnHelp();
    void OnEnableAlarm();
    void OnAutoUpdate();
    // delta is +1 for the up arrow, -1 for the down arrow.
    void OnCountSpin(int delta);
    void OnMinutesSpin(int delta);
    // The field has lost the focus: a typed number is brought within limits.
    void OnCountKillFocus();
    void OnMinutesKillFocus();
    void OnBrowseAlarmTime();
    void OnBrowseAlarmWav();
    void OnBrowseOffset();

    QRadioButton* DigitButton(int choice) const;
    QCheckBox* UpdateOpenBox() const { return m_updateOpen; }
    QCheckBox* UpdateEndedBox() const { return m_updateEnded; }
    QCheckBox* UpdateEndedItemBox() const { return m_updateEndedItem; }
    QCheckBox* AutoPasteBox() const { return m_autoPaste; }
    QCheckBox* MinimizeToTimerBox() const { return m_minimizeToTimer; }
    QCheckBox* DesktopNotificationsBox() const { return m_desktopNotifications; }
    QCheckBox* TrayIconBox() const { return m_trayIcon; }
    QCheckBox* StartAtLoginBox() const { return m_startAtLogin; }
    QCheckBox* AutoUpdateBox() const { return m_autoUpdate; }
    QLineEdit* CountEdit() const { return m_countEdit; }
    QToolButton* CountUpButton() const { return m_countUp; }
    QToolButton* CountDownButton() const { return m_countDown; }
    QLineEdit* MinutesEdit() const { return m_minutesEdit; }
    QToolButton* MinutesUpButton() const { return m_minutesUp; }
    QToolButton* MinutesDownButton() const { return m_minutesDown; }
    QCheckBox* AlarmBox() const { return m_useAlarm; }
    QLineEdit* AlarmTimeEdit() const { return m_alarmTimeEdit; }
    QPushButton* AlarmTimeButton() const { return m_alarmTimeButton; }
    QLineEdit* AlarmWavEdit() const { return m_alarmWavEdit; }
    QPushButton* AlarmWavButton() const { return m_alarmWavButton; }
    QLineEdit* OffsetEdit() const { return m_offsetEdit; }
    QPushButton* OffsetButton() const { return m_offsetButton; }
    QComboBox* SiteCombo() const { return m_siteCombo; }
    QLineEdit* UserIdEdit() const { return m_userIdEdit; }
    QListWidget* ColumnList() const { return m_columnList; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* HelpButton() const { return m_helpButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct NumberField
    {
        QLineEdit* edit = nullptr;
        QToolButton* up = nullptr;
        QToolButton* down = nullptr;
        std::int32_t Values::*member = nullptr; // the number held beside the field
        int low = 0;
        int high = 0;
    };

    void BuildControls();
    void BuildLayout();
    void Fill();
    void Spin(NumberField& field, int delta);
    void ClampTyped(NumberField& field);
    // The whole number typed in the edit; false when the text is not one.
    static bool ParseNumber(const QLineEdit* edit, std::int32_t* value);
    // The field's whole number within its limits; false when the text is
    // not a whole number.
    static bool ReadNumber(const NumberField& field, std::int32_t* value);

    Values m_values; // as given, replaced by the fields' values on OK
    Values m_work;   // the values held beside the fields while the dialog is open
    std::function<int(double*, int, int)> m_pickTime;
    std::function<QString(const QString&)> m_chooseFile;

    QButtonGroup* m_digitGroup = nullptr;
    QCheckBox* m_updateOpen = nullptr;
    QCheckBox* m_updateEnded = nullptr;
    QCheckBox* m_updateEndedItem = nullptr;
    QCheckBox* m_autoPaste = nullptr;
    QCheckBox* m_minimizeToTimer = nullptr;
    QCheckBox* m_desktopNotifications = nullptr;
    QCheckBox* m_trayIcon = nullptr;
    QCheckBox* m_startAtLogin = nullptr;
    QCheckBox* m_autoUpdate = nullptr;
    QLineEdit* m_countEdit = nullptr;
    QToolButton* m_countUp = nullptr;
    QToolButton* m_countDown = nullptr;
    QLineEdit* m_minutesEdit = nullptr;
    QToolButton* m_minutesUp = nullptr;
    QToolButton* m_minutesDown = nullptr;
    QCheckBox* m_useAlarm = nullptr;
    QLineEdit* m_alarmTimeEdit = nullptr;
    QPushButton* m_alarmTimeButton = nullptr;
    QLineEdit* m_alarmWavEdit = nullptr;
    QPushButton* m_alarmWavButton = nullptr;
    QLineEdit* m_offsetEdit = nullptr;
    QPushButton* m_offsetButton = nullptr;
    QComboBox* m_siteCombo = nullptr;
    QLineEdit* m_userIdEdit = nullptr;
    QListWidget* m_columnList = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_helpButton = nullptr;
    NumberField m_count;
    NumberField m_minutes;
    CDialogHelp m_dialogHelp;
};

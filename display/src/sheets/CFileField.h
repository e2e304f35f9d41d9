#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

// A path field with its "..." chooser. The chosen file's full path replaces
// the field. An executable chooser accepts only a file this user may run and
// says so when another is chosen.
class CFileField : public QWidget
{
    Q_DECLARE_TR_FUNCTIONS(CFileField)

public:
    enum Kind
    {
        AnyFile,
        ExecutableFile
    };

    CFileField(const QString& objectName, const QString& filter, const std::string& path,
               QWidget* parent, Kind kind = AnyFile);

    // Windows-1252 bytes.
    std::string GetPath() const;
    void SetPath(const std::string& path);
    // Called when the text changes, typed or chosen.
    void SetChangedHandler(std::function<void()> handler) { m_onChanged = std::move(handler); }

    QLineEdit* Edit() const { return m_edit; }
    QPushButton* BrowseButton() const { return m_browse; }
    // Opens the chooser; true when the field took a file.
    bool Browse();

private:
    QString m_filter;
    Kind m_kind;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_browse = nullptr;
    std::function<void()> m_onChanged;
};

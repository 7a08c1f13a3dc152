#pragma once

// Access to the compiled help: the help file's contents or index opened in the
// help engine, every help window closed, the file's existence made sure of (a
// bare name looked up among the registered help files, then in the program
// folder), and the rest of the help interface: topics, search, keyword and link
// look-ups, text pop-ups, registration of a help file's folder and the tests of
// the installed help components.

#include "platform/services/Services.h"

#include <QString>
#include <utility>

class QWidget;

class HTMLHelp {
public:
    // ---- Read and write ----
    QString CHMFile() const { return m_CHMFile; }
    void setCHMFile(const QString& v) { m_CHMFile = v; }
    QString HHWindow() const { return m_HHWindow; }
    void setHHWindow(const QString& v) { m_HHWindow = v; }
    QString HHTopicURL() const { return m_HHTopicURL; }
    void setHHTopicURL(const QString& v) { m_HHTopicURL = v; }
    qint32 HHTopicID() const { return m_HHTopicID; }
    void setHHTopicID(qint32 v) { m_HHTopicID = v; }
    QString HHMsgTitle() const { return m_HHMsgTitle; }
    void setHHMsgTitle(const QString& v) { m_HHMsgTitle = v; }
    QString HHMsgText() const { return m_HHMsgText; }
    void setHHMsgText(const QString& v) { m_HHMsgText = v; }
    QString HHKeyword() const { return m_HHKeyword; }
    void setHHKeyword(const QString& v) { m_HHKeyword = v; }
    QString HHDefaultURL() const { return m_HHDefaultURL; }
    void setHHDefaultURL(const QString& v) { m_HHDefaultURL = v; }
    QString HHALink() const { return m_HHALink; }
    void setHHALink(const QString& v) { m_HHALink = v; }
    bool HHShowOnTop() const { return m_HHShowOnTop; }
    void setHHShowOnTop(bool v) { m_HHShowOnTop = v; }
    bool HHPopupCustomColors() const { return m_HHPopupCustomColors; }
    void setHHPopupCustomColors(bool v) { m_HHPopupCustomColors = v; }

    // ---- Write only ----
    void setHHPopupFile(const QString& v) { m_HHPopupFile = v; }
    void setHHPopupID(qint32 v) { m_HHPopupID = v; }
    void setHHPopupText(const QString& v) { m_HHPopupText = v; }
    void setHHPopupType(qint32 v) { m_HHPopupType = v; }
    void setHHPopupTextColor(vb::Color v) { m_HHPopupTextColor = v; }
    void setHHPopupBackColor(vb::Color v) { m_HHPopupBackColor = v; }
    void setHHPopupCustomTextColor(vb::Color v) { m_HHPopupCustomTextColor = v; }
    void setHHPopupCustomBackColor(vb::Color v) { m_HHPopupCustomBackColor = v; }
    void setHHPopupTextFont(const QString& v) { m_HHPopupTextFont = v; }
    void setHHPopupTextSize(const QString& v) { m_HHPopupTextSize = v; }
    void setHHPopupTextBold(bool v) { m_HHPopupTextBold = v; }
    void setHHPopupTextItalic(bool v) { m_HHPopupTextItalic = v; }
    void setHHPopupTextUnderline(bool v) { m_HHPopupTextUnderline = v; }

    // ---- Read only ----
    QString HHRegFileName() const { return m_HHRegFileName; }
    QString HHRegFilePath() const { return m_HHRegFilePath; }
    bool HHRegFileExists() const { return m_HHRegFileExists; }
    QString HHVersion();
    QString IEVersion();
    QString HHFriendlyName();
    QString IEFriendlyName();
    bool HHInstalled();
    quintptr HHWndHandle();

    // ---- Methods ----
    void HHDisplayContents(QWidget*& CallingForm);
    void HHDisplayIndex(QWidget*& CallingForm);
    void HHClose();
    bool EnsureFileExists(QString& FileToFind);
    void HHCheckRegistry(const QString& FileToCheck);
    void HHDisplayTopicURL(QWidget*& CallingForm);
    void HHDisplayTopicID(QWidget*& CallingForm);
    void HHDisplaySearch(QWidget*& CallingForm);
    void HHDisplayKeyword(QWidget*& CallingForm);
    void HHDisplayALink(QWidget*& CallingForm);
    void HHDisplayPopup(QWidget*& CallingForm);
    void HHRegister(QString& FileToRegister);
    void HHUnRegister(QString& FileToUnRegister);
    bool HHVerifyMinConfig(qint32 MinHHVersion, qint32 MinIEVersion);
    void HHDeleteJumpURLSysMenu(quintptr HH_hWnd);
    void HHInvokeWhatsThisHelp(QWidget*& CallingForm);
    QString HHSetHelpFile(qint16 intSelHelpFile);

    // A file version's four parts as the version texts write them.
    static QString FormatFileVersion(quint16 major, quint16 minor, quint16 build, quint16 revision);
    // The release names of the help engine's and of the browser component's versions.
    static QString HHFriendlyNameOfVersion(const QString& version);
    static QString IEFriendlyNameOfVersion(const QString& version);

private:
    bool IsCHMFile(const QString& name);
    bool IsTextPopupFile(const QString& name);
    // The found name and the line "name=data" + CR; both empty when nothing is found.
    std::pair<QString, QString> GetRegValue(const QString& hive, const QString& key, const QString& name);
    static bool GetHiveKey(const QString& abbreviation, vb::RegistryRoot& root);
    int HHMsgCritical(const QString& text);
    int HHMsgExclamation(const QString& text);
    int HHMsgInformation(const QString& text);
    QString GetFileVersion(const QString& path);
    QString GetLongFileName(const QString& path);
    static QString StripNulls(const QString& text);
    static int GetWindowsVersion();
    void RefreshHHVersion();
    void RefreshIEVersion();
    void RefreshVersion(bool engine);
    QString HHFriendlyNameOf();
    QString IEFriendlyNameOf();
    // The five steps every display request goes through.
    void display(QWidget* callingForm, unsigned command, const vb::HelpData& data);
    bool lookupChecks();
    void lookup(QWidget* callingForm, unsigned command, const QString& keywords);

    QString m_CHMFile;
    QString m_HHALink;
    QString m_HHDefaultURL;
    bool m_HHInstalled = false;
    QString m_HHKeyword;
    QString m_HHMsgText;
    QString m_HHMsgTitle;
    bool m_HHShowOnTop = false;
    qint32 m_HHTopicID = 0;
    QString m_HHTopicURL;
    QString m_HHWindow;
    QString m_HHRegFileName;
    QString m_HHRegFilePath;
    bool m_HHRegFileExists = false;
    QString m_HHPopupFile;
    qint32 m_HHPopupType = 0;
    QString m_HHPopupText;
    qint32 m_HHPopupID = 0;
    vb::Color m_HHPopupTextColor = 0;
    vb::Color m_HHPopupBackColor = 0;
    vb::Color m_HHPopupCustomTextColor = 0;
    vb::Color m_HHPopupCustomBackColor = 0;
    bool m_HHPopupCustomColors = false;
    QString m_HHPopupTextFont;
    QString m_HHPopupTextSize;
    bool m_HHPopupTextBold = false;
    bool m_HHPopupTextItalic = false;
    bool m_HHPopupTextUnderline = false;
    QString m_HHVersion;
    QString m_IEVersion;
    QString m_HHFriendlyName;
    QString m_IEFriendlyName;
    quintptr m_HHWndHandle = 0;
};

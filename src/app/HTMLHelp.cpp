/*
 * Wraps the compiled-help engine and the registry behind a property-bag class: callers set members
 * such as the help file, window, topic or popup settings, then call a display method. Every
 * display request first checks that the file ends in "chm" and exists; EnsureFileExists rewrites a
 * bare name to a full path, using the registered help-file folder when HHCheckRegistry finds one
 * and the program folder otherwise. Registration writes and deletes values under the help-files
 * key and refreshes the cached m_HHReg* members through HHCheckRegistry. The version tests read a
 * component's registered path, resolve it and compare versions against fixed tables. All
 * user-facing problems are reported through one of three message boxes.
 */
#include "app/HTMLHelp.h"

#include "app/AppIdentity.h"

#include <QCursor>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWhatsThis>

#include <exception>

namespace {

// Holds one value per registered help file: the value name is the bare file name and its data is
// that file's folder, as HHRegister writes it and HHCheckRegistry reads it back.
const QString kHelpFilesKey = QStringLiteral("Software\\Microsoft\\Windows\\HTML Help");
const QString kEngineKey = QStringLiteral("CLSID\\{4662DAB0-D393-11D0-9A56-00C04FB68B66}\\InprocServer32");
const QString kBrowserKey = QStringLiteral("CLSID\\{0A89A860-D7B1-11CE-8350-444553540000}\\InProcServer32");
const QString kEngineTypeLibKey =
    QStringLiteral("SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}");

// Both separators count, so that a full path of this system is never taken for a bare name.
qsizetype lastSeparator(const QString& path)
{
    // Returns -1 when neither separator occurs, so callers' mid(result + 1) yields the whole text.
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

QString withFolder(const QString& folder, const QString& name)
{
    // Always joins with '/', so the result is never taken for a bare name by lastSeparator.
    return folder + QLatin1Char('/') + name;
}

// A literal existence test: no wildcards, and the name as it stands.
bool fileExists(const QString& path)
{
    // An empty path is reported missing without asking the file system.
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool endsWithNoCase(const QString& name, const QString& ending)
{
    // Compares only the last letters, without a dot: "Help.CHM" passes, and so does "Helpchm";
    // right() returns the whole name when it is shorter, so "hm" fails against "chm".
    return name.right(ending.size()).compare(ending, Qt::CaseInsensitive) == 0;
}

// Replaces each %NAME% whose variable is set with its value, leaving unset ones as they stand.
QString expandEnvironment(QString text)
{
    static const QRegularExpression variable(QStringLiteral("%([^%]+)%"));
    QRegularExpressionMatch m;
    qsizetype from = 0;
    while ((m = variable.match(text, from)).hasMatch()) {
        const QString name = m.captured(1);
        if (!qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
            // Restarts on the closing '%' so it can open the next reference: in "%UNSET%HOME%" the
            // match "%UNSET%" is skipped and "%HOME%" is then tried.
            from = m.capturedEnd(0) - 1;
            continue;
        }
        const QString value = qEnvironmentVariable(name.toLocal8Bit().constData());
        text.replace(m.capturedStart(0), m.capturedLength(0), value);
        // Resumes after the inserted value, so text coming from a variable is never expanded
        // again.
        from = m.capturedStart(0) + value.size();
    }
    return text;
}

QString lookupName(const QString& version,
                   const std::initializer_list<std::pair<const char*, const char*>>& table)
{
    // The first exact, case-insensitive match wins; anything else, the empty version included,
    // gives "unknown".
    for (const auto& [key, name] : table)
        if (version.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(name);
    return QStringLiteral("unknown");
}

} // namespace

// ---- Messages -------------------------------------------------------------------------------

int HTMLHelp::HHMsgCritical(const QString& text)
{
    // All three message helpers share the caption and the single OK button and return whatever
    // MsgBox returns.
    return vb::MsgBox(nullptr, text, vb::vbOKOnly + vb::vbCritical, QStringLiteral("HTML Help Class"));
}

int HTMLHelp::HHMsgExclamation(const QString& text)
{
    return vb::MsgBox(nullptr, text, vb::vbOKOnly + vb::vbExclamation, QStringLiteral("HTML Help Class"));
}

int HTMLHelp::HHMsgInformation(const QString& text)
{
    return vb::MsgBox(nullptr, text, vb::vbOKOnly + vb::vbInformation, QStringLiteral("HTML Help Class"));
}

// ---- Name and existence tests ------------------------------------------------------------------

bool HTMLHelp::IsCHMFile(const QString& name)
{
    // Warns the user on every failure, so callers that chain this test never add a message of
    // their own.
    if (endsWithNoCase(name, QStringLiteral("chm")))
        return true;
    HHMsgExclamation(name + QStringLiteral(" is not a valid HTML Help file."));
    return false;
}

bool HTMLHelp::IsTextPopupFile(const QString& name)
{
    if (endsWithNoCase(name, QStringLiteral("txt")))
        return true;
    HHMsgExclamation(QStringLiteral("The file specified as the text popup source, '") + name +
                     QStringLiteral("', is not a valid popup file."));
    return false;
}

bool HTMLHelp::EnsureFileExists(QString& FileToFind)
{
    // Only a bare name is looked up; a name with a folder is tested as given. The argument is
    // rewritten in place, so when it is m_CHMFile the member keeps the full path and later calls
    // skip the registry lookup.
    if (lastSeparator(FileToFind) < 0) {
        HHCheckRegistry(FileToFind);
        if (!m_HHRegFileName.isEmpty())
            FileToFind = m_HHRegFilePath + m_HHRegFileName;
        else
            FileToFind = withFolder(vb::programFolder(), FileToFind);
    }
    if (fileExists(FileToFind))
        return true;
    HHMsgExclamation(QStringLiteral("The file ") + FileToFind + QStringLiteral(" does not exist.") +
                     QChar(10) +
                     QStringLiteral("Please make sure the correct path and file name have been specified."));
    return false;
}

// ---- Registry ------------------------------------------------------------------------------------

bool HTMLHelp::GetHiveKey(const QString& abbreviation, vb::RegistryRoot& root)
{
    // Case-insensitive: "hkcu" and "HKCU" give the same root; any other abbreviation fails and
    // leaves root untouched.
    const QString a = abbreviation.toUpper();
    if (a == QLatin1String("HKCU"))
        root = vb::RegistryRoot::CurrentUser;
    else if (a == QLatin1String("HKLM"))
        root = vb::RegistryRoot::LocalMachine;
    else if (a == QLatin1String("HKU"))
        root = vb::RegistryRoot::Users;
    else if (a == QLatin1String("HKDD"))
        root = vb::RegistryRoot::DynData;
    else if (a == QLatin1String("HKCC"))
        root = vb::RegistryRoot::CurrentConfig;
    else if (a == QLatin1String("HKCR"))
        root = vb::RegistryRoot::ClassesRoot;
    else
        return false;
    return true;
}

std::pair<QString, QString> HTMLHelp::GetRegValue(const QString& hive, const QString& key,
                                                  const QString& name)
{
    vb::RegistryRoot root;
    vb::RegistryService* registry = vb::services().registry.get();
    // An absent registry service and an unknown hive both give the empty pair, the same as a value
    // not found.
    if (!registry || !GetHiveKey(hive, root))
        return {};
    const auto values = registry->values(root, key);
    if (!values)
        return {};
    for (const vb::RegistryValue& v : *values) {
        // Only string values count; a matching name of another type is passed over, and the first
        // string match ends the search.
        if (v.type != vb::REG_SZ && v.type != vb::REG_EXPAND_SZ)
            continue;
        if (v.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // An empty requested name matches the key's unnamed value, which is how RefreshVersion
        // reads a component's path.
        const QString data = v.type == vb::REG_EXPAND_SZ ? expandEnvironment(v.data) : v.data;
        // The first element is the requested name, not the stored spelling; the line uses the
        // stored spelling, e.g. {"lib.chm", "Lib.chm=C:\\Help\\" + CR}.
        return {name, v.name + QLatin1Char('=') + StripNulls(data) + QChar(13)};
    }
    return {};
}

void HTMLHelp::HHCheckRegistry(const QString& FileToCheck)
{
    // An empty name leaves all three cached members as they were; a name without "chm" clears only
    // the exists flag.
    if (FileToCheck.isEmpty())
        return;
    m_HHRegFileExists = false;
    if (!IsCHMFile(FileToCheck))
        return;
    // The registry is keyed by bare names, so any folder in the argument is dropped before the
    // lookup.
    const QString bare = FileToCheck.mid(lastSeparator(FileToCheck) + 1);
    const auto [name, line] = GetRegValue(QStringLiteral("HKLM"), kHelpFilesKey, bare);
    if (!name.isEmpty() && name.compare(bare, Qt::CaseInsensitive) == 0) {
        // The store hands every value's data with it, so the line always holds "name=data".
        m_HHRegFileName = name;
        QString folder = line.mid(line.indexOf(QLatin1Char('=')) + 1);
        if (folder.endsWith(QChar(13)))
            folder.chop(1);
        m_HHRegFilePath = folder;
        // This path always contains '/', so EnsureFileExists tests it directly and never re-enters
        // this method.
        QString registered = withFolder(m_HHRegFilePath, m_HHRegFileName);
        if (EnsureFileExists(registered))
            m_HHRegFileExists = true;
    } else {
        m_HHRegFileName.clear();
        m_HHRegFilePath.clear();
    }
}

// ---- Display ------------------------------------------------------------------------------------

void HTMLHelp::display(QWidget* callingForm, unsigned command, const vb::HelpData& data)
{
    try {
        // Both tests show their own message on failure, so this return needs none.
        if (!IsCHMFile(m_CHMFile) || !EnsureFileExists(m_CHMFile))
            return;
        const QString file =
            m_HHWindow.trimmed().isEmpty() ? m_CHMFile : m_CHMFile + QLatin1Char('>') + m_HHWindow;
        vb::HelpEngineService* engine = vb::services().help.get();
        if (!engine)
            return; // no engine: nothing opens, and nothing is said
        // The caller's form becomes the owner only when show-on-top is set; the engine's answer is
        // kept for HHWndHandle.
        m_HHWndHandle = engine->HtmlHelp(m_HHShowOnTop ? callingForm : nullptr, file, command, data);
    } catch (const std::exception&) {
        // A failing request ends without a message and without a window.
    }
}

void HTMLHelp::HHDisplayContents(QWidget*& CallingForm)
{
    display(CallingForm, vb::hh::HH_DISPLAY_TOC, quintptr{0});
}

void HTMLHelp::HHDisplayIndex(QWidget*& CallingForm)
{
    display(CallingForm, vb::hh::HH_DISPLAY_INDEX, quintptr{0});
}

void HTMLHelp::HHDisplayTopicURL(QWidget*& CallingForm)
{
    display(CallingForm, vb::hh::HH_DISPLAY_TOPIC, m_HHTopicURL);
}

void HTMLHelp::HHDisplayTopicID(QWidget*& CallingForm)
{
    // Going through quint32 keeps a negative ID from being sign-extended: -1 is passed as
    // 0xFFFFFFFF.
    display(CallingForm, vb::hh::HH_HELP_CONTEXT, static_cast<quintptr>(static_cast<quint32>(m_HHTopicID)));
}

void HTMLHelp::HHDisplaySearch(QWidget*& CallingForm)
{
    display(CallingForm, vb::hh::HH_DISPLAY_SEARCH, vb::HH_FTS_QUERY{});
}

void HTMLHelp::HHClose()
{
    try {
        if (vb::HelpEngineService* engine = vb::services().help.get())
            engine->HtmlHelp(nullptr, QString(), vb::hh::HH_CLOSE_ALL, quintptr{0});
    } catch (const std::exception&) {
    }
}

bool HTMLHelp::lookupChecks()
{
    // The same two tests display() makes, for the look-ups that build their own request.
    return IsCHMFile(m_CHMFile) && EnsureFileExists(m_CHMFile);
}

void HTMLHelp::lookup(QWidget* callingForm, unsigned command, const QString& keywords)
{
    vb::HelpEngineService* engine = vb::services().help.get();
    if (!engine)
        return;
    QWidget* caller = m_HHShowOnTop ? callingForm : nullptr;
    // Empty settings are passed as "absent" rather than as empty text.
    const auto textOrNone = [](const QString& t) {
        return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    };
    vb::HH_AKLINK link;
    link.pszKeywords = keywords;
    link.pszUrl = textOrNone(m_HHDefaultURL);
    link.pszMsgText = textOrNone(m_HHMsgText);
    link.pszMsgTitle = textOrNone(m_HHMsgTitle);
    // The window name is tested trimmed but passed as stored.
    link.pszWindow = m_HHWindow.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(m_HHWindow);
    m_HHWndHandle = engine->HtmlHelp(caller, m_CHMFile, command, link);
}

void HTMLHelp::HHDisplayKeyword(QWidget*& CallingForm)
{
    try {
        if (!lookupChecks())
            return;
        vb::HelpEngineService* engine = vb::services().help.get();
        if (!engine)
            return;
        // The file is opened at its default topic before the keyword look-up runs in it.
        m_HHWndHandle = engine->HtmlHelp(m_HHShowOnTop ? CallingForm : nullptr, m_CHMFile,
                                         vb::hh::HH_DISPLAY_TOPIC, quintptr{0});
        lookup(CallingForm, vb::hh::HH_KEYWORD_LOOKUP, m_HHKeyword);
    } catch (const std::exception&) {
    }
}

void HTMLHelp::HHDisplayALink(QWidget*& CallingForm)
{
    try {
        if (!lookupChecks())
            return;
        lookup(CallingForm, vb::hh::HH_ALINK_LOOKUP, m_HHALink);
    } catch (const std::exception&) {
    }
}

void HTMLHelp::HHDisplayPopup(QWidget*& CallingForm)
{
    // Popup types: 0 shows nothing; 1 takes an ID from a text file inside the help file; 2 a
    // resource number; 4 the text set by setHHPopupText.
    if (m_HHPopupType == 0)
        return;
    if (m_HHPopupType == 1 && (!IsCHMFile(m_CHMFile) || !EnsureFileExists(m_CHMFile)))
        return;
    vb::HH_POPUP popup;
    // The popup appears at the mouse pointer's current screen position.
    popup.pt = QCursor::pos();
    if (m_HHPopupType == 2) {
        popup.textResource = static_cast<quint16>(m_HHPopupID);
    } else if (m_HHPopupType == 4) {
        if (m_HHPopupText.isEmpty())
            return;
        popup.pszText = m_HHPopupText;
    } else {
        // Type 1 and every type other than 2 and 4 land here with the ID as a string number; types
        // other than 1, 2 and 4 then leave at the final else without showing anything.
        popup.idString = static_cast<quint32>(m_HHPopupID);
    }
    popup.clrForeground = m_HHPopupCustomColors ? m_HHPopupCustomTextColor : m_HHPopupTextColor;
    popup.clrBackground = m_HHPopupCustomColors ? m_HHPopupCustomBackColor : m_HHPopupBackColor;
    // Defaults are written back into the members, so they persist even when the request later
    // returns early.
    if (m_HHPopupTextFont.isEmpty())
        m_HHPopupTextFont = QStringLiteral("Arial");
    if (m_HHPopupTextSize.isEmpty())
        m_HHPopupTextSize = QStringLiteral("10");
    // With Bold and Italic set and the defaults this gives "Arial, 10, ascii, Bold Italic ".
    popup.pszFont = m_HHPopupTextFont + QStringLiteral(", ") + m_HHPopupTextSize +
                    QStringLiteral(", ascii, ") + (m_HHPopupTextBold ? QStringLiteral("Bold ") : QString()) +
                    (m_HHPopupTextItalic ? QStringLiteral("Italic ") : QString()) +
                    (m_HHPopupTextUnderline ? QStringLiteral("Underline") : QString());

    vb::HelpEngineService* engine = vb::services().help.get();
    if (m_HHPopupType == 1) {
        // For type 1 the file name is checked for "txt" and the request addresses it inside the
        // help file as "file.chm::/name.txt".
        if (!IsTextPopupFile(m_HHPopupFile))
            return;
        if (engine)
            engine->HtmlHelp(CallingForm, m_CHMFile + QStringLiteral("::/") + m_HHPopupFile,
                             vb::hh::HH_DISPLAY_TEXT_POPUP, popup);
    } else if (m_HHPopupType == 2 || m_HHPopupType == 4) {
        if (engine)
            engine->HtmlHelp(CallingForm, QString(), vb::hh::HH_DISPLAY_TEXT_POPUP, popup);
    } else {
        return;
    }
    // After each shown popup the style members return to their defaults, so colours and font must
    // be set again before the next popup.
    m_HHPopupTextColor = m_HHPopupBackColor = 0;
    m_HHPopupCustomTextColor = m_HHPopupCustomBackColor = 0;
    m_HHPopupTextFont = QStringLiteral("Arial");
    m_HHPopupTextSize = QStringLiteral("10");
    m_HHPopupTextBold = m_HHPopupTextItalic = m_HHPopupTextUnderline = false;
}

// ---- Registration -----------------------------------------------------------------------------

void HTMLHelp::HHRegister(QString& FileToRegister)
{
    // Nothing is said for an empty name; a name without "chm" gets IsCHMFile's message.
    if (FileToRegister.isEmpty() || !IsCHMFile(FileToRegister))
        return;
    HHCheckRegistry(FileToRegister);
    if (!m_HHRegFileName.isEmpty()) {
        HHMsgInformation(QStringLiteral("The file ") + FileToRegister +
                         QStringLiteral(" is already registered.  ") +
                         QStringLiteral("HHRegister will not be run as no action need be taken."));
        return;
    }
    // For a bare name this rewrites FileToRegister to its program-folder path, so the cut below
    // always finds a separator.
    if (!EnsureFileExists(FileToRegister))
        return;
    // "C:\\Help\\Lib.chm" is stored as the value "Lib.chm" with data "C:\\Help\\", the trailing
    // separator included.
    const qsizetype cut = lastSeparator(FileToRegister);
    const QString valueName = FileToRegister.mid(cut + 1);
    const QString folder = FileToRegister.left(cut + 1);
    vb::RegistryService* registry = vb::services().registry.get();
    if (!registry || !registry->createKey(vb::RegistryRoot::LocalMachine, kHelpFilesKey)) {
        HHMsgExclamation(QStringLiteral("HTML Help Class: HHRegister Error"));
        return;
    }
    if (!registry->setValue(vb::RegistryRoot::LocalMachine, kHelpFilesKey, {valueName, vb::REG_SZ, folder}))
        HHCheckRegistry(valueName);
}

void HTMLHelp::HHUnRegister(QString& FileToUnRegister)
{
    if (FileToUnRegister.isEmpty() || !IsCHMFile(FileToUnRegister))
        return;
    HHCheckRegistry(FileToUnRegister);
    if (m_HHRegFileName.isEmpty()) {
        HHMsgInformation(QStringLiteral("The file ") + FileToUnRegister +
                         QStringLiteral(" is not registered.  ") +
                         QStringLiteral("HHUnRegister will not be run as no action need be taken."));
        return;
    }
    // The value is deleted under the bare name, whatever folder the argument carried.
    const QString valueName = FileToUnRegister.mid(lastSeparator(FileToUnRegister) + 1);
    if (vb::RegistryService* registry = vb::services().registry.get())
        registry->deleteValue(vb::RegistryRoot::LocalMachine, kHelpFilesKey, valueName);
    // Re-reading clears the cached name and folder once the value is gone.
    HHCheckRegistry(valueName);
}

// ---- Installed components ----------------------------------------------------------------------

QString HTMLHelp::FormatFileVersion(quint16 major, quint16 minor, quint16 build, quint16 revision)
{
    // Minor is padded to two digits; a positive build and the revision take two each, otherwise
    // the revision takes four: (4, 72, 7290, 0) gives "4.72.7290.00" and (5, 0, 0, 12) gives
    // "5.00.0012".
    QString text = QString::number(major) + QLatin1Char('.') +
                   QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0')) + QLatin1Char('.');
    // The build is read as signed, so a build of 32768 or more takes the four-digit revision form.
    if (static_cast<qint16>(build) > 0)
        text += QStringLiteral("%1.%2")
                    .arg(build, 2, 10, QLatin1Char('0'))
                    .arg(revision, 2, 10, QLatin1Char('0'));
    else
        text += QStringLiteral("%1").arg(revision, 4, 10, QLatin1Char('0'));
    return text;
}

QString HTMLHelp::GetFileVersion(const QString&)
{
    // The files of this system carry no version resource.
    return QString();
}

QString HTMLHelp::StripNulls(const QString& text)
{
    // Everything from the first NUL on is dropped: "abc\\0def" becomes "abc".
    const qsizetype zero = text.indexOf(QChar(0));
    return zero < 0 ? text : text.left(zero);
}

int HTMLHelp::GetWindowsVersion()
{
    // None of the platform families the classes are told apart by.
    return 0;
}

QString HTMLHelp::GetLongFileName(const QString& path)
{
    // Only names containing '~' are rebuilt; others are returned as given.
    if (!path.contains(QLatin1Char('~')))
        return path;
    QString p = path;
    if (p.startsWith(QLatin1Char('"')))
        p.remove(0, 1);
    if (p.endsWith(QLatin1Char('"')))
        p.chop(1);
    if (p.size() < 2)
        return QString();
    // The first two characters, such as a drive "C:", are kept as they are and the rest is rebuilt
    // with '/' separators.
    QString answer = p.left(2);
    const QStringList parts =
        p.mid(2).split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        // The last part, the file itself, is appended without an existence test; each folder
        // before it must exist or the result is empty.
        if (i == parts.size() - 1) {
            answer += QLatin1Char('/') + parts[i];
            break;
        }
        const QFileInfo folder(answer + QLatin1Char('/') + parts[i]);
        if (!folder.exists())
            return QString();
        answer += QLatin1Char('/') + StripNulls(folder.fileName());
    }
    return answer;
}

void HTMLHelp::RefreshVersion(bool engine)
{
    // Reads the unnamed value of the component's class key, which holds the component's path.
    const auto [name, line] =
        GetRegValue(QStringLiteral("HKCR"), engine ? kEngineKey : kBrowserKey, QString());
    if (line.isEmpty()) {
        HHMsgCritical(
            engine ? QStringLiteral("Hhctrl.ocx is not registered.  Please install HTML Help.")
                   : QStringLiteral("Shdocvw.dll is not registered.  Please install Internet Explorer."));
        return;
    }
    // With an empty value name the line is "=path" + CR, so the text after '=' minus the CR is the
    // path.
    QString path = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    if (path.endsWith(QChar(13)))
        path.chop(1);
    path = GetLongFileName(StripNulls(path));
    // On either failure a critical message is shown and the stored version keeps its previous
    // value.
    if (!fileExists(path)) {
        HHMsgCritical(engine ? QStringLiteral("Hhctrl.ocx is not in its registered location.  "
                                              "Please reinstall HTML Help.")
                             : QStringLiteral("Internet Explorer is not in its registered location.  "
                                              "Please reinstall Internet Explorer."));
        return;
    }
    (engine ? m_HHVersion : m_IEVersion) = GetFileVersion(path);
}

void HTMLHelp::RefreshHHVersion()
{
    RefreshVersion(true);
}

void HTMLHelp::RefreshIEVersion()
{
    RefreshVersion(false);
}

QString HTMLHelp::HHVersion()
{
    // Each call refreshes from the registry, showing a message when the component cannot be found.
    RefreshHHVersion();
    return m_HHVersion;
}

QString HTMLHelp::IEVersion()
{
    RefreshIEVersion();
    return m_IEVersion;
}

QString HTMLHelp::HHFriendlyNameOfVersion(const QString& version)
{
    return lookupName(version, {{"4.72.7290.00", "1.0"},
                                {"4.72.7323.00", "1.1"},
                                {"4.72.7325.00", "1.1a"},
                                {"4.72.8164.00", "1.1b"},
                                {"4.73.8252.00", "1.2"},
                                {"4.73.8412.00", "1.21"},
                                {"4.73.8474.00", "1.21a"},
                                {"4.73.8561.00", "1.22"},
                                {"4.74.8566.00", "1.3 Windows 2000 Beta"},
                                {"4.74.8637.00", "1.3 IE 5.5 Platform Preview Beta"},
                                {"4.74.8702.00", "1.3"}});
}

QString HTMLHelp::IEFriendlyNameOfVersion(const QString& version)
{
    return lookupName(version, {{"4.70.1155.0000", "3.0"},
                                {"4.70.1158.0000", "3.0 OSR2"},
                                {"4.70.1215.0000", "3.02"},
                                {"4.70.1300.0000", "3.02"},
                                {"4.71.1008.3000", "4.0 PP2"},
                                {"4.71.1712.5000", "4.0"},
                                {"4.72.2106.7000", "4.01"},
                                {"4.72.3110.0300", "4.0 SP1"},
                                {"4.72.3612.1707", "4.0 SP2"},
                                {"5.00.0518.5000", "5.0 beta 1"},
                                {"5.00.0910.1308", "5.0 beta 2"},
                                {"5.00.2014.2130", "5.0"},
                                {"5.00.2314.1000", "5.0a (Office 2000)"},
                                {"5.00.2614.3500", "5.0b (Windows 98 SE)"},
                                {"5.00.2717.2000", "5.0c (Icon Security Issue Update)"},
                                {"5.00.2721.1400", "5.0d (ImportExport Favorites Issue Update)"},
                                {"5.00.2919.800", "5.x (Windows 2000 RC1, build 5.00.2072)"},
                                {"5.00.2919.3800", "5.x (Windows 2000 RC2, build 5.00.2128)"},
                                {"5.00.2919.6307", "5.01"},
                                {"5.50.3825.1300", "5.5 Platform Preview"}});
}

QString HTMLHelp::HHFriendlyNameOf()
{
    // The registry is read only when no version is cached yet; the friendly name is always
    // recomputed from the cached version.
    if (m_HHVersion.isEmpty())
        RefreshHHVersion();
    m_HHFriendlyName = HHFriendlyNameOfVersion(m_HHVersion);
    return m_HHFriendlyName;
}

QString HTMLHelp::IEFriendlyNameOf()
{
    if (m_IEVersion.isEmpty())
        RefreshIEVersion();
    m_IEFriendlyName = IEFriendlyNameOfVersion(m_IEVersion);
    return m_IEFriendlyName;
}

QString HTMLHelp::HHFriendlyName()
{
    return HHFriendlyNameOf();
}

QString HTMLHelp::IEFriendlyName()
{
    return IEFriendlyNameOf();
}

bool HTMLHelp::HHVerifyMinConfig(qint32 MinHHVersion, qint32 MinIEVersion)
{
    RefreshHHVersion();
    RefreshIEVersion();
    static const char* const engineMinimum[] = {"4.72.7290", "4.72.7323", "4.72.7325", "4.72.8164.0",
                                                "4.73.8252", "4.73.8412", "4.73.8474", "4.73.8561",
                                                "4.74.8566", "4.74.8637", "4.74.8702"};
    static const char* const browserMinimum[] = {
        "4.70.1155",      "4.70.1158",     "4.70.1215",      "4.70.1300",      "4.71.1008.3",
        "4.71.1712.5",    "4.72.2106.7",   "4.72.3110.03",   "4.72.3612.1707", "5.00.0518.5",
        "5.00.0910.1308", "5.00.2014.213", "5.00.2314.1000", "5.00.2614.3500", "5.0.2717.2000",
        "5.00.2721.1400", "5.00.2919.800", "5.00.2919.3800"};
    bool enginePasses = false;
    // 16 to 26 index the eleven engine minimums: 20 selects "4.73.8252". Outside that range the
    // version is set to "unknown" and the test fails.
    if (MinHHVersion >= 16 && MinHHVersion <= 26)
        enginePasses =
            m_HHVersion.compare(QLatin1String(engineMinimum[MinHHVersion - 16]), Qt::CaseInsensitive) >= 0;
    else
        m_HHVersion = QStringLiteral("unknown");
    bool browserPasses = false;
    // 256 to 273 index the eighteen browser minimums: 256 selects "4.70.1155".
    if (MinIEVersion >= 256 && MinIEVersion <= 273)
        browserPasses =
            m_IEVersion.compare(QLatin1String(browserMinimum[MinIEVersion - 256]), Qt::CaseInsensitive) >= 0;
    else
        m_IEVersion = QStringLiteral("unknown");
    // Refreshes both friendly names from the versions just read, or from "unknown", which maps to
    // "unknown".
    HHFriendlyNameOf();
    IEFriendlyNameOf();
    return enginePasses && browserPasses;
}

bool HTMLHelp::HHInstalled()
{
    vb::RegistryService* registry = vb::services().registry.get();
    // Only the presence of the engine's type library key is tested; an absent registry service
    // counts as not installed.
    m_HHInstalled =
        registry && registry->values(vb::RegistryRoot::LocalMachine, kEngineTypeLibKey, true).has_value();
    return m_HHInstalled;
}

quintptr HTMLHelp::HHWndHandle()
{
    // Zero means no display request has stored a window yet; the caller is told and gets 0.
    if (m_HHWndHandle == 0) {
        HHMsgExclamation(QStringLiteral("No HTML Help window handle to retrieve."));
        return 0;
    }
    return m_HHWndHandle;
}

// ---- Odds and ends ------------------------------------------------------------------------------

void HTMLHelp::HHDeleteJumpURLSysMenu(quintptr)
{
    // The help windows of this program have no jump item in their window menu.
}

void HTMLHelp::HHInvokeWhatsThisHelp(QWidget*&)
{
    // Switches the whole application into what's-this mode; the calling form is not used.
    QWhatsThis::enterWhatsThisMode();
}

QString HTMLHelp::HHSetHelpFile(qint16 intSelHelpFile)
{
    // 1 gives the help file in the program folder, 2 the bare popup text name, any other number an
    // empty text.
    switch (intSelHelpFile) {
    case 1:
        return withFolder(vb::programFolder(), QStringLiteral("Library.chm"));
    case 2:
        return QStringLiteral("Library.txt");
    default:
        return QString();
    }
}

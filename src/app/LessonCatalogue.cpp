/*
 * Builds the fixed table of lesson menus once, on the first call to lessonMenus, and keeps it for
 * the life of the program; lessonItemOfForm searches that table for the item opening a given form.
 * Each lesson item carries the form it opens and that window's caption and title. A separator is
 * an item whose form name is empty, which is what isSeparator tests, so every real lesson must
 * name a form. Because the table never changes, the addresses that lessonItemOfForm returns stay
 * valid until the program ends.
 */
#include "app/LessonCatalogue.h"

namespace app {
namespace {

// The literals are UTF-8 and carry accented captions, so each is decoded with fromUtf8. The
// defaults leave the form empty, which makes the result a separator unless a form is given.
LessonItem item(const char* array, int index, const char* caption, const char* form = "",
                const char* windowCaption = "", const char* title = "")
{
    return {QString::fromUtf8(array),         index,
            QString::fromUtf8(caption),       QString::fromUtf8(form),
            QString::fromUtf8(windowCaption), QString::fromUtf8(title)};
}

// Caption "-" with an empty form name, so isSeparator() is true for it.
LessonItem separator(const char* array, int index)
{
    return item(array, index, "-");
}

// The index of each item must equal its position in its list, separators counted: the frame
// appends one action per item in list order and later finds an action by that position. Each array
// name must also match the one its items carry.
std::vector<MenuArray> build()
{
    std::vector<MenuArray> menus;
    // Nine items, with a separator at index 3 that splits the prism and filter lessons from the
    // emission-spectrum ones.
    menus.push_back(
        {QStringLiteral("Mnu_Spectres"),
         QStringLiteral("Spectre de lumière"),
         QStringLiteral("Mnu_Spectre"),
         {
             item("Mnu_Spectre", 0, "Dispersion de la lumière", "frmPrisme", "Dispersion de la lumière",
                  "DISPERSION de la LUMIERE"),
             item("Mnu_Spectre", 1, "Spectre", "frmSpectre", "Spectres", " SPECTRES "),
             item("Mnu_Spectre", 2, "Filtres colorés", "frmFiltres", "Filtres colorés", " FILTRES COLORES "),
             separator("Mnu_Spectre", 3),
             item("Mnu_Spectre", 4, "Rayonnement du corps noir", "frmBlackBody", "Rayonnement du corps noir",
                  "RAYONNEMENT du CORPS NOIR"),
             item("Mnu_Spectre", 5, "Lampe à incandescence", "frmLampIncand", "Lampe à incandescence",
                  "LAMPE à INCANDESCENCE"),
             item("Mnu_Spectre", 6, "Profil spectral du Soleil", "frmSunSpectrum",
                  "Profil spectral du Soleil", "PROFIL SPECTRAL du SOLEIL"),
             item("Mnu_Spectre", 7, "Profils spectraux d'illuminants", "frmAllIllum",
                  "Profils spectraux de certains illuminants", "PROFILS SPECTRAUX"),
             item("Mnu_Spectre", 8, "Illuminants D (daylight)", "frmIlluminantD",
                  "Répartition spectrale relative des illuminants D", "ILLUMINANTS D"),
         }});
    menus.push_back({QStringLiteral("Mnu_Caracts"),
                     QStringLiteral("Caractéristiques d'une couleur"),
                     QStringLiteral("Mnu_Caract"),
                     {
                         item("Mnu_Caract", 0, "Teinte", "frmTeinte", "Teinte", " TEINTE "),
                         item("Mnu_Caract", 1, "Saturation", "frmSaturation", "Saturation", " SATURATION"),
                         item("Mnu_Caract", 2, "Clarté", "frmClarte", "Clarté", " CLARTE "),
                     }});
    menus.push_back({QStringLiteral("Mnu_Systeme"),
                     QStringLiteral("Systèmes de couleurs"),
                     QStringLiteral("Mnu_Syst"),
                     {
                         item("Mnu_Syst", 0, "Espace RGB", "frmRGB", "Système RGB", " TRIANGLE DE MAXWELL "),
                         item("Mnu_Syst", 1, "Espace HSV", "frmHSV", "Système HSV", " SYSTEME HSV "),
                         item("Mnu_Syst", 2, "Conversion espace", "frmRGBHSV",
                              "Conversion de systèmes de couleurs", " SYSTEMES RGB et HSV "),
                         item("Mnu_Syst", 3, "Diagrammes de chromaticité", "frmCIE",
                              "Diagrammes de chromaticité", "DIAGRAMMES de CHROMATICITE "),
                     }});
    menus.push_back({QStringLiteral("Mnu_Synths"),
                     QStringLiteral("Synthèses des couleurs"),
                     QStringLiteral("Mnu_Synth"),
                     {
                         item("Mnu_Synth", 0, "Synthèses additive et soustractive", "frmSynth",
                              "Synthèses des couleurs", " SYNTHESE ADDITIVE"),
                         item("Mnu_Synth", 1, "Couleur complémentaire", "frmCompl", "Couleur complémentaire",
                              " COULEUR COMPLEMENTAIRE "),
                     }});
    // Items 6 and 7 share a window caption, but their form names differ, so each form is still
    // found through one item only.
    menus.push_back(
        {QStringLiteral("Mnu_Couleur"),
         QStringLiteral("Couleur des objets"),
         QStringLiteral("Mnu_Color"),
         {
             item("Mnu_Color", 0, "Objets colorés", "frmObjetColor", "Couleur des objets",
                  " COULEUR DES OBJETS"),
             item("Mnu_Color", 1, "Contrastes de couleur", "frmContraste", "Contrastes", " CONTRASTES "),
             separator("Mnu_Color", 2),
             item("Mnu_Color", 3, "Absorbance de solutions colorées", "frmAbsorbance",
                  "Absorbance de solutions colorées", "ABSORBANCE de solutions colorées"),
             item("Mnu_Color", 4, "Loi de Beer-Lambert", "frmBeer", "Loi de Beer-Lambert",
                  "LOI de BEER-LAMBERT"),
             separator("Mnu_Color", 5),
             item("Mnu_Color", 6, "Dichromatisme", "frmDiVespal", "Dichromatisme", "DICHROMATISME"),
             item("Mnu_Color", 7, "Test d'Ishihara", "frmDalton", "Dichromatisme", "TEST D'ISHIHARA"),
         }});
    menus.push_back({QStringLiteral("Mnu_Composition"),
                     QStringLiteral("Composition des images"),
                     QStringLiteral("Mnu_Compo"),
                     {
                         item("Mnu_Compo", 0, "Composantes RVB d'une image", "frmDecompo",
                              "Décomposer une image", "COMPOSANTES RVB d'une IMAGE"),
                         item("Mnu_Compo", 1, "Quadrichromie", "frmQuadri", "Quadrichromie", "QUADRICHROMIE"),
                         separator("Mnu_Compo", 2),
                         item("Mnu_Compo", 3, "Echelle des gris", "frmGrayScale", "Echelles des gris",
                              "ECHELLE DES GRIS"),
                         item("Mnu_Compo", 4, "Télévision", "frmTV", "Télévision", " TELEVISION "),
                         item("Mnu_Compo", 5, "Histogramme des couleurs", "frmHisto",
                              "Histogramme des couleurs", "HISTOGRAMME DES COULEURS"),
                     }});
    // Six arrays in menu-bar order; the frame adds the help menu after them.
    return menus;
}

} // namespace

const std::vector<MenuArray>& lessonMenus()
{
    // A function-local static is built once, on first use, and C++ makes that initialisation
    // thread-safe; every caller gets the same vector.
    static const std::vector<MenuArray> menus = build();
    return menus;
}

// A linear search in menu-bar order that returns the first item opening formName. For example,
// "frmBeer" gives Mnu_Color index 4.
const LessonItem* lessonItemOfForm(const QString& formName)
{
    for (const auto& menu : lessonMenus())
        for (const auto& it : menu.items)
            if (!it.isSeparator() && it.formName == formName)
                return &it;
    return nullptr;
}

} // namespace app

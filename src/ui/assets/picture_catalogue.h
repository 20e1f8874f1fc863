#pragma once
// The named pictures of the program, each loaded from the resources on first use and kept for the run.
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <vector>

// X(name, resource ID, transparent, width, height). Transparent pictures leave their white parts undrawn.
#define ZARVIK_PICTURES(X)                                                                                   \
    X(CoppadelMondo, 169, false, 42, 83)                                                                     \
    X(GironiABCD, 170, false, 132, 321)                                                                      \
    X(GironiEFGH, 171, false, 132, 321)                                                                      \
    X(GrigliaStatistiche, 172, false, 160, 321)                                                              \
    X(InternetBig, 173, true, 32, 32)                                                                        \
    X(LineeOttaviQuarti, 174, true, 19, 416)                                                                 \
    X(LineeQuartiSemiFinali, 175, true, 19, 364)                                                             \
    X(LineeSemiFinaleFinale, 176, true, 15, 157)                                                             \
    X(Pallone, 178, true, 15, 15)                                                                            \
    X(SystemAlert, 179, true, 32, 32)                                                                        \
    X(TimeZoneWIN, 182, true, 16, 16)                                                                        \
    X(WorldTimer, 183, true, 32, 32)                                                                         \
    X(Splash2006, 232, false, 286, 199)                                                                      \
    X(logopaypalcombo, 249, false, 60, 38)                                                                   \
    X(etichettegironiottavi, 250, true, 20, 414)                                                             \
    X(AN, 248, false, 48, 32)                                                                                \
    X(AP, 242, false, 48, 32)                                                                                \
    X(BN, 236, false, 48, 32)                                                                                \
    X(BP, 246, false, 48, 32)                                                                                \
    X(CN, 233, false, 48, 32)                                                                                \
    X(CP, 239, false, 48, 32)                                                                                \
    X(DN, 247, false, 48, 32)                                                                                \
    X(DP, 234, false, 48, 32)                                                                                \
    X(EN, 237, false, 48, 32)                                                                                \
    X(EP, 235, false, 48, 32)                                                                                \
    X(FN, 243, false, 48, 32)                                                                                \
    X(FP, 238, false, 48, 32)                                                                                \
    X(GN, 241, false, 48, 32)                                                                                \
    X(GP, 245, false, 48, 32)                                                                                \
    X(HN, 244, false, 48, 32)                                                                                \
    X(HP, 240, false, 48, 32)                                                                                \
    X(Argentina, 184, false, 25, 16)                                                                         \
    X(BandieraAlert, 185, false, 25, 16)                                                                     \
    X(Belgium, 186, false, 25, 16)                                                                           \
    X(Brazil, 187, false, 25, 16)                                                                            \
    X(Cameroon, 189, false, 25, 16)                                                                          \
    X(China, 190, false, 25, 16)                                                                             \
    X(CostaRica, 191, false, 25, 16)                                                                         \
    X(Croatia, 192, false, 25, 16)                                                                           \
    X(CzechRepublic, 193, false, 25, 16)                                                                     \
    X(Denmark, 194, false, 25, 16)                                                                           \
    X(Ecuador, 195, false, 25, 16)                                                                           \
    X(England, 196, false, 25, 16)                                                                           \
    X(France, 197, false, 25, 16)                                                                            \
    X(Germany, 198, false, 25, 16)                                                                           \
    X(Ireland, 200, false, 25, 16)                                                                           \
    X(Italy, 201, false, 25, 16)                                                                             \
    X(Japan, 202, false, 25, 16)                                                                             \
    X(Mexico, 204, false, 25, 16)                                                                            \
    X(Netherlands, 205, false, 25, 16)                                                                       \
    X(Nigeria, 206, false, 25, 16)                                                                           \
    X(Paraguay, 207, false, 25, 16)                                                                          \
    X(Poland, 208, false, 25, 16)                                                                            \
    X(Portugal, 209, false, 25, 16)                                                                          \
    X(Russia, 210, false, 25, 16)                                                                            \
    X(SaudiArabia, 211, false, 25, 16)                                                                       \
    X(Senegal, 212, false, 25, 16)                                                                           \
    X(Slovenia, 213, false, 25, 16)                                                                          \
    X(SouthAfrica, 214, false, 25, 16)                                                                       \
    X(SouthKorea, 215, false, 25, 16)                                                                        \
    X(Spain, 216, false, 25, 16)                                                                             \
    X(Sweden, 217, false, 25, 16)                                                                            \
    X(Switzerland, 218, false, 25, 16)                                                                       \
    X(Tunisia, 219, false, 25, 16)                                                                           \
    X(Turkey, 220, false, 25, 16)                                                                            \
    X(UnitedStates, 221, false, 25, 16)                                                                      \
    X(Uruguay, 222, false, 25, 16)                                                                           \
    X(Trinidadtobago, 223, false, 25, 16)                                                                    \
    X(CotedIvoire, 224, false, 25, 16)                                                                       \
    X(SerbiaMontenegro, 225, false, 25, 16)                                                                  \
    X(Iran, 226, false, 25, 16)                                                                              \
    X(Angola, 227, false, 25, 16)                                                                            \
    X(Togo, 228, false, 25, 16)                                                                              \
    X(Australia, 229, false, 25, 16)                                                                         \
    X(Ghana, 230, false, 25, 16)                                                                             \
    X(Ukraine, 231, false, 25, 16)

namespace Pictures {

// The cached picture of that name; null when the name is unknown or its resource is missing
// (nothing is cached then, and the next call tries again). Event-loop thread only.
const QPixmap* get(const QString& name);

// One accessor per picture, named like the picture: Pictures::CoppadelMondo(), Pictures::EN(), ...
#define ZARVIK_PICTURE_ACCESSOR(name, id, transparent, w, h) const QPixmap* name();
ZARVIK_PICTURES(ZARVIK_PICTURE_ACCESSOR)
#undef ZARVIK_PICTURE_ACCESSOR

struct Entry {
    const char* name;
    int id;
    bool transparent;
    QSize size;
};

// The whole catalogue in table order.
const std::vector<Entry>& entries();

// The picture drawn from its SVG source at its catalogue size, before white is made see-through;
// null when the source is not valid SVG. The build's PNG copies are made with this.
QImage renderSvg(const Entry& entry, const QByteArray& svg);

namespace Testing {
// Folder (or resource prefix) the pictures are read from, as "<root>/<id>.svg" or "<root>/<id>.png".
// Defaults to ":/pictures"; an empty root restores the default.
void setResourceRoot(const QString& root);
QString resourceRoot();
// Number of resource reads attempted since start (hits of the cache do not count).
int readCount();
// Empties one cached picture so a test can load it again; pointers handed out for it become invalid.
void forget(const QString& name);
} // namespace Testing

// Public for the tests only.
namespace Detail {
// Resource ID of a catalogue name; 0 when the name is not in the catalogue.
int resourceId(const QString& name);
} // namespace Detail

} // namespace Pictures

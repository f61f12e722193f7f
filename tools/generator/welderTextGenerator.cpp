#include "welderTextGenerator.h"

#include "model/checkProfiles.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace WelderTextGenerator {
namespace {

const QChar kTab(u'\t');
const QChar kRs(u'\x1E');
const QChar kLf(u'\n');

// ---------------------------------------------------------------- randomness

quint64 splitmix(quint64 &state)
{
    state += 0x9E3779B97F4A7C15ull;
    quint64 z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

quint64 mix(quint64 x)
{
    return splitmix(x);
}

quint64 hashText(const QString &text)
{
    quint64 h = 0xCBF29CE484222325ull; // FNV-1a, stable across runs (unlike qHash)
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 0x100000001B3ull;
    }
    return h;
}

class Rng
{
public:
    explicit Rng(quint64 seed) : m_state(seed) {}

    quint64 next() { return splitmix(m_state); }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double uniform(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int range(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); } // both ends included
    bool chance(double p) { return uniform() < p; }
    double noise(double amplitude) { return (uniform() + uniform() - 1.0) * amplitude; } // triangular, [-a, a]
    template<typename T, std::size_t N>
    const T &pick(const T (&items)[N]) { return items[next() % N]; }
    const QString &pick(const QStringList &items) { return items.at(int(next() % quint64(items.size()))); }

private:
    quint64 m_state;
};

// Independent streams of one machine: what a day, a site or a weld looks like
// depends only on the machine and on that day's, site's or weld's index.
enum Stream : quint64 {
    StreamWeld = 1,
    StreamSamples,
    StreamThird,
    StreamDay,
    StreamSite,
    StreamPlace,
    StreamPipe,
    StreamProject,     // of a project (keyed by the project, not the machine)
    StreamProjectSite, // one site of a project
    StreamSpelling,    // how a weld's operator typed its site
    StreamDeviation,   // whether and how a weld deviates
    StreamGap,         // whether a weld number is left out
};

Rng stream(quint64 machineKey, Stream s, qint64 index)
{
    return Rng(mix(machineKey ^ mix(quint64(s) * 0x100000001B3ull ^ mix(quint64(index)))));
}

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// ---------------------------------------------------------------- text output

void appendInt(QString &s, qint64 v)
{
    char buf[24];
    int n = 0;
    quint64 u = v < 0 ? quint64(-(v + 1)) + 1 : quint64(v);
    do {
        buf[n++] = char('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0)
        buf[n++] = '-';
    std::reverse(buf, buf + n);
    s.append(QLatin1String(buf, n));
}

// Fixed-point decimal with '.', independent of any locale; no "-0.0".
void appendFixed(QString &s, double v, int decimals)
{
    static const double scale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    const qint64 scaled = qRound64(v * scale[decimals]);
    quint64 u = scaled < 0 ? quint64(-scaled) : quint64(scaled);
    char digits[32];
    int t = 0;
    do {
        digits[t++] = char('0' + u % 10);
        u /= 10;
    } while (u || t <= decimals);
    char buf[40];
    int n = 0;
    if (scaled < 0)
        buf[n++] = '-';
    for (int i = t - 1; i >= 0; --i) {
        buf[n++] = digits[i];
        if (i == decimals && decimals > 0)
            buf[n++] = '.';
    }
    s.append(QLatin1String(buf, n));
}

void appendPadded(QString &s, qint64 v, int width)
{
    QString digits;
    appendInt(digits, v);
    for (int i = digits.size(); i < width; ++i)
        s += QLatin1Char('0');
    s += digits;
}

// Section 1 writer: fields separated by TAB, counted so each layout can check
// its own field count.
class Fields
{
public:
    explicit Fields(QString &out) : m_out(out) {}

    int count() const { return m_count; }
    QString &raw() { return m_out; }

    Fields &next()
    {
        if (m_count++)
            m_out += kTab;
        return *this;
    }
    void text(const QString &v) { next().m_out += v; }
    void text(QLatin1String v) { next().m_out += v; }
    void integer(qint64 v) { next(); appendInt(m_out, v); }
    void fixed(double v, int decimals) { next(); appendFixed(m_out, v, decimals); }
    void signedInt(int v) // ambient temperatures: "+21", "-3", "0"
    {
        next();
        if (v > 0)
            m_out += QLatin1Char('+');
        appendInt(m_out, v);
    }

private:
    QString &m_out;
    int m_count = 0;
};

void appendSample(QString &s, double v, int decimals)
{
    appendFixed(s, v, decimals);
    s += kTab;
}

// ---------------------------------------------------------------- vocabulary

struct Pools
{
    QStringList investors{
        QStringLiteral("Gazownia Śląska"),
        QStringLiteral("Wodociągi Żywiec"),
        QStringLiteral("Ciepłownia Łańcut"),
        QStringLiteral("Gmina Świętochłowice"),
        QStringLiteral("Zakład Energetyki Cieplnej Ełk"),
    };
    QStringList contractors{
        QStringLiteral("Instal-Bud Sp. z o.o."),
        QStringLiteral("ŹRÓDŁO Zakład Usług Wodnych"),
        QStringLiteral("ŁĄCZ-POL S.A."),
        QStringLiteral("Hydro-Ćwik s.c."),
        QStringLiteral("PRZEDSIĘBIORSTWO ROBÓT INŻYNIERYJNYCH ŁAŃCUT"),
    };
    QStringList operators{
        QStringLiteral("Łukasz Żółkiewski"),
        QStringLiteral("Józef Ślęzak"),
        QStringLiteral("Małgorzata Źrebiec"),
        QStringLiteral("Bartłomiej Ćwik"),
        QStringLiteral("Grzegorz Brzęczyszczykiewicz"),
        QStringLiteral("Świętosław Kuźniar"),
    };
    QStringList sites{
        QStringLiteral("Budowa ul. Wrocławska"),
        QStringLiteral("Sieć gazowa Żabieniec"),
        QStringLiteral("Osiedle Źródlana"),
        QStringLiteral("Przyłącze ul. Łąkowa 7"),
        QStringLiteral("Magistrala ciepłownicza Ślężna"),
        QStringLiteral("Wodociąg Końskie - Ćmielów"),
    };
    // The sites of projects that several machines share.
    QStringList projectSites{
        QStringLiteral("Magistrala ciepłownicza Ślężna"),
        QStringLiteral("Sieć gazowa Żabieniec, etap II"),
        QStringLiteral("Wodociąg Końskie - Ćmielów"),
        QStringLiteral("Kanalizacja ul. Łąkowa"),
        QStringLiteral("Osiedle Źródlana"),
        QStringLiteral("Przebudowa ul. Wrocławskiej"),
        QStringLiteral("Gazociąg Ełk - Olecko"),
        QStringLiteral("Sieć ciepłownicza Świętochłowice"),
        QStringLiteral("Przyłącza Nowa Huta"),
        QStringLiteral("Rurociąg tłoczny Żywiec"),
        QStringLiteral("Budowa ul. Kościuszki"),
        QStringLiteral("Obwodnica Łańcuta - przekładki"),
    };
    QStringList fitProducers{
        QStringLiteral("ELMUFA"),
        QStringLiteral("Kształtki Łódź"),
        QStringLiteral("TERMOFIT"),
        QStringLiteral("Plastór"),
    };
    QStringList fitTypes{
        QStringLiteral("Mufa"),
        QStringLiteral("Kolano 90°"),
        QStringLiteral("Kolano 45°"),
        QStringLiteral("Trójnik równoprzelotowy"),
        QStringLiteral("Redukcja"),
        QStringLiteral("Siodło nawiertowe"),
        QStringLiteral("Zaślepka"),
    };
    QStringList angles{
        QStringLiteral("11°15'"),
        QStringLiteral("22°30'"),
        QStringLiteral("30°00'"),
        QStringLiteral("45°00'"),
    };
    QStringList zevErrors{
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
        QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"),
        QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"),
        QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("50"), QStringLiteral("51"),
    };
};

const Pools &pools()
{
    static const Pools p;
    return p;
}

const int kButtDiameters[] = {90, 110, 125, 160, 180, 200, 225, 250};
const int kElectroDiameters[] = {20, 25, 32, 40, 50, 63, 75, 90, 110, 125, 160, 200};
const int kPreInsDiameters[] = {90, 110, 125, 140, 160, 200, 225, 250, 315, 400, 450, 500, 560};
const double kCylinderArea = 2700.0; // mm², total piston area of the butt welder's carriage
const double kPi = 3.14159265358979323846;

// Average ambient temperature in Poland by month, °C.
const int kMonthTemp[12] = {-2, -1, 3, 9, 14, 17, 19, 19, 14, 9, 4, 0};

// ---------------------------------------------------------------- machine context

enum class Layout { Butt, Electro, PreIns };

struct Machine
{
    Layout layout = Layout::Butt;
    QString welderType, machineType, machineNr, configNr;
    quint64 key = 0;      // seeds every stream of this machine
    quint64 typeKey = 0;  // seed and type only: the derived identity and header words
    int samples = 0;
    bool triples = false;
    int timeMultip = 1;   // the header's
    // The guideline the welds meet (butt fusion), the share of welds the
    // machine judges faulty, and the deviations made.
    const WeldCheck::Profile *guideline = nullptr;
    bool pp = false;
    double machineErrors = 0.06;
    double deviations = 0;
    QStringList deviationKinds;
    // working pattern
    QDate firstMonday;
    int weldsPerDay = 6;
    int weldsPerSite = 40;
    int weldsPerPipe = 8;
    // A shared project: its key (0 without), its sites and first day.
    quint64 projectKey = 0;
    int projectSites = 0;
    QDate projectStart;
};

Layout layoutOf(const QString &type)
{
    if (type == QLatin1String("ZEVe"))
        return Layout::Electro;
    if (type == QLatin1String("ZEVp") || type == QLatin1String("ZEVx"))
        return Layout::PreIns;
    return Layout::Butt;
}

Machine machineFor(const Options &o)
{
    Machine m;
    m.layout = layoutOf(o.welderType);
    m.welderType = o.welderType;
    m.samples = std::max(0, o.samples);
    m.triples = o.triples;
    m.typeKey = mix(mix(o.seed) ^ hashText(o.welderType));

    Rng id(m.typeKey);
    static const char *const buttTypes[] = {"ZZ 315", "ZZ 250", "ZZ 250 plus"};
    static const char *const electroTypes[] = {"ZE 110", "ZE 315", "ZEM 2"};
    static const char *const preInsTypes[] = {"ZP 24", "ZPX 40"};
    const char *type = m.layout == Layout::Butt      ? id.pick(buttTypes)
                       : m.layout == Layout::Electro ? id.pick(electroTypes)
                                                     : id.pick(preInsTypes);
    const int nr = id.range(1000, 9999);
    const int config = id.range(1, 12);
    m.machineType = o.machineType.isEmpty() ? QString::fromLatin1(type) : o.machineType;
    m.machineNr = o.machineNr.isEmpty() ? QString::number(nr) : o.machineNr;
    m.configNr = o.configNr.isEmpty() ? QString::number(config) : o.configNr;

    m.key = mix(m.typeKey ^ mix(hashText(m.machineType)) ^ mix(hashText(m.machineNr) + 1)
                ^ mix(hashText(m.configNr) + 2));
    Rng words(mix(m.typeKey ^ 0xC0FFEEull)); // as headerLine draws them
    m.timeMultip = words.chance(0.5) ? 1 : 2;
    m.pp = o.guideline.compare(QLatin1String("pp"), Qt::CaseInsensitive) == 0;
    const WeldCheck::ProfileSet &profiles = WeldCheck::ProfileSet::builtIn();
    m.guideline = profiles.find(m.pp ? QStringLiteral("dvs2207-11") : QStringLiteral("dvs2207-1"));
    if (!m.guideline)
        m.guideline = &profiles.required();
    m.machineErrors = std::clamp(o.machineErrors, 0.0, 1.0);
    m.deviations = std::clamp(o.deviations, 0.0, 1.0);
    for (const QString &kind : deviationKindsOf(o.welderType)) {
        if (o.deviationKinds.isEmpty() || o.deviationKinds.contains(kind))
            m.deviationKinds.append(kind);
    }
    Rng pattern(mix(m.key ^ 0x5EED));
    m.firstMonday = QDate(2022, 1, 3).addDays(7 * pattern.range(0, 120));
    switch (m.layout) {
    case Layout::Butt: m.weldsPerDay = pattern.range(4, 8); break;
    case Layout::Electro: m.weldsPerDay = pattern.range(6, 12); break;
    case Layout::PreIns: m.weldsPerDay = pattern.range(3, 6); break;
    }
    m.weldsPerSite = pattern.range(25, 70);
    m.weldsPerPipe = pattern.range(5, 15);
    if (o.project != 0) {
        // Every machine of the project starts within four weeks of its start.
        m.projectKey = mix(0x9A0ECull ^ mix(o.project));
        m.projectSites = std::clamp(o.projectSites, 1, int(pools().projectSites.size()));
        Rng project = stream(m.projectKey, StreamProject, 0);
        m.projectStart = QDate(2023, 3, 6).addDays(7 * project.range(0, 40));
        m.firstMonday = m.projectStart.addDays(7 * pattern.range(0, 3));
    }
    return m;
}

// The deviation of a weld the machine judges correct: a weld check id of
// the machine's kinds, or empty.
QString deviationOf(const Machine &m, int weldNr, bool judgedCorrect)
{
    if (!judgedCorrect || m.deviations <= 0 || m.deviationKinds.isEmpty())
        return QString();
    Rng r = stream(m.key, StreamDeviation, weldNr);
    return r.chance(m.deviations) ? r.pick(m.deviationKinds) : QString();
}

double round1(double v)
{
    return std::round(v * 10.0) / 10.0;
}

// A value around `required` as a machine writes it (one decimal), within
// `tolerance` of it.
double within(double required, double noise, double tolerance)
{
    const double v = round1(required + std::clamp(noise, -0.8 * tolerance, 0.8 * tolerance));
    return std::fabs(v - required) <= tolerance ? v : required;
}

// A site of a project: its name, investor, contractor and the pipeline's
// two ends (decimal degrees).
struct ProjectSite
{
    int name = 0;
    int investor = 0, contractor = 0;
    double lat0 = 0, lon0 = 0, lat1 = 0, lon1 = 0;
};

ProjectSite projectSite(const Machine &m, int site)
{
    const Pools &p = pools();
    // The project's sites are distinct names of the pool, in an order of its own.
    QVector<int> order(p.projectSites.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    Rng shuffle = stream(m.projectKey, StreamProject, 1);
    for (int i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[int(shuffle.next() % quint64(i + 1))]);
    ProjectSite s;
    s.name = order.at(site);
    Rng place = stream(m.projectKey, StreamProjectSite, site);
    s.investor = int(place.next() % quint64(p.investors.size()));
    s.contractor = int(place.next() % quint64(p.contractors.size()));
    // The project's sites lie in one region, up to some 30 km apart.
    Rng region = stream(m.projectKey, StreamProject, 2);
    s.lat0 = region.uniform(49.6, 54.2) + place.noise(0.14);
    s.lon0 = region.uniform(15.0, 23.4) + place.noise(0.22);
    // 1.5 to 6 km in some direction; a degree of longitude is shorter by
    // the cosine of the latitude.
    const double km = place.uniform(1.5, 6.0);
    const double bearing = place.uniform(0.0, 2.0 * 3.14159265358979323846);
    s.lat1 = s.lat0 + km / 111.2 * std::cos(bearing);
    s.lon1 = s.lon0 + km / (111.2 * std::cos(s.lat0 * 3.14159265358979323846 / 180.0)) * std::sin(bearing);
    return s;
}

// ---------------------------------------------------------------- the shared part of every weld

struct Common
{
    QDate date;
    int minutes = 0;        // time of day
    int ambient = 20;       // °C
    int site = 0;           // index into the site pool
    bool ownSiteText = false; // the site is written as siteText, not as the pool's name
    QString siteText;
    int investor = 0, contractor = 0, worker = 0; // indices into their pools
    qint64 siteBlock = 0;   // which stay on a site (consecutive welds)
    int weldInSite = 0;     // 0-based index of the weld in that stay
    bool hasPosition = true;
    bool positionDash = false;
    double lat = 0, lon = 0; // decimal degrees
};

// The site, names and place of a weld of a shared project. The welds of a
// site move along its pipeline as the project's days pass, so that the
// machines working on it on one day are near each other.
void projectPart(const Machine &m, int weldNr, Common &c, Rng &siteRng, Rng &weld)
{
    const int site = int(siteRng.next() % quint64(m.projectSites));
    const ProjectSite s = projectSite(m, site);
    const Pools &p = pools();
    c.site = s.name;
    c.investor = s.investor;
    c.contractor = s.contractor;
    const double days = c.date.isValid() ? double(m.projectStart.daysTo(c.date)) : 0.0;
    const double along = std::fmod(days / 150.0 + site * 0.37, 1.0);
    const double t = std::clamp(along + weld.noise(0.004), 0.0, 1.0);
    c.lat = s.lat0 + (s.lat1 - s.lat0) * t + weld.noise(0.00015);
    c.lon = s.lon0 + (s.lon1 - s.lon0) * t + weld.noise(0.00025);
    if (weld.chance(0.04)) {
        c.hasPosition = false;
        c.positionDash = weld.chance(0.5);
    }
    // How the operator typed the site: mostly as the others did.
    Rng spelling = stream(m.key, StreamSpelling, weldNr);
    const double r = spelling.uniform();
    const QString &name = p.projectSites.at(s.name);
    c.ownSiteText = true;
    if (r < 0.01)
        c.siteText.clear();
    else if (r < 0.03)
        c.siteText = name.toUpper();
    else if (r < 0.05)
        c.siteText = QStringLiteral("  ") + name + QStringLiteral(" ");
    else
        c.siteText = name;
}

Common commonPart(const Machine &m, int weldNr, Rng &weld)
{
    Common c;
    const qint64 index = qint64(weldNr) - 1;

    // Six working days a week, a few welds a day.
    const qint64 day = floorDiv(index, m.weldsPerDay);
    const int slot = int(index - day * m.weldsPerDay);
    c.date = m.firstMonday.addDays(floorDiv(day, 6) * 7 + (day - floorDiv(day, 6) * 6));
    const int spacing = 540 / m.weldsPerDay;
    c.minutes = 7 * 60 + slot * spacing + weld.range(0, spacing / 2);

    Rng dayRng = stream(m.key, StreamDay, day);
    c.worker = int(dayRng.next() % quint64(pools().operators.size()));
    const int month = c.date.isValid() ? c.date.month() : 6;
    c.ambient = int(std::lround(kMonthTemp[month - 1] + dayRng.noise(5.0) + (c.minutes - 420) / 120.0
                                + weld.noise(1.0)));

    c.siteBlock = floorDiv(index, m.weldsPerSite);
    c.weldInSite = int(index - c.siteBlock * m.weldsPerSite);
    Rng siteRng = stream(m.key, StreamSite, c.siteBlock);
    c.site = int(siteRng.next() % quint64(pools().sites.size()));

    if (m.projectKey != 0) {
        projectPart(m, weldNr, c, siteRng, weld);
        return c;
    }

    // Each site lies at one place in Poland; the welds spread over a few hundred metres.
    Rng place = stream(m.key, StreamPlace, c.site);
    c.investor = int(place.next() % quint64(pools().investors.size()));
    c.contractor = int(place.next() % quint64(pools().contractors.size()));
    const double siteLat = place.uniform(49.4, 54.4);
    const double siteLon = place.uniform(14.8, 23.6);
    c.lat = siteLat + (c.weldInSite * 0.00004) + weld.noise(0.0008);
    c.lon = siteLon + (c.weldInSite * 0.00006) + weld.noise(0.0012);
    if (weld.chance(0.04)) {
        c.hasPosition = false;
        c.positionDash = weld.chance(0.5);
    }
    return c;
}

void writeHead(Fields &f, const Common &c, int weldNr)
{
    const Pools &p = pools();
    f.integer(weldNr);
    f.text(c.date.toString(QStringLiteral("yyyy-MM-dd")));
    f.next();
    appendPadded(f.raw(), c.minutes / 60 % 24, 2);
    f.raw() += QLatin1Char(':');
    appendPadded(f.raw(), c.minutes % 60, 2);
    f.text(p.investors.at(c.investor));
    f.text(p.contractors.at(c.contractor));
    f.text(p.operators.at(c.worker));
    f.text(c.ownSiteText ? c.siteText : p.sites.at(c.site));
}

// Degrees and decimal minutes: 5012.3456 N, 01905.4321 E.
void writePosition(Fields &f, const Common &c)
{
    // Without a fix the receiver reports latitude "0" and longitude "M"
    // (or dashes everywhere).
    if (!c.hasPosition) {
        const QLatin1String dash("-");
        f.text(c.positionDash ? dash : QLatin1String("0"));
        f.text(c.positionDash ? dash : QLatin1String("M"));
        f.text(c.positionDash ? dash : QLatin1String("M"));
        f.text(c.positionDash ? dash : QLatin1String("M"));
        return;
    }
    auto write = [&f](double deg, int degreeDigits) {
        const double a = std::fabs(deg);
        int whole = int(a);
        qint64 minutes = qRound64((a - whole) * 60.0 * 10000.0); // minutes × 10⁴
        if (minutes >= 600000) {
            minutes -= 600000;
            ++whole;
        }
        f.next();
        appendPadded(f.raw(), whole, degreeDigits);
        appendPadded(f.raw(), minutes / 10000, 2);
        f.raw() += QLatin1Char('.');
        appendPadded(f.raw(), minutes % 10000, 4);
    };
    write(c.lat, 2);
    f.text(QLatin1String(c.lat < 0 ? "S" : "N"));
    write(c.lon, 3);
    f.text(QLatin1String(c.lon < 0 ? "W" : "E"));
}

// ---------------------------------------------------------------- butt fusion ("BZW", 47 fields)

void buttWeld(const Machine &m, int weldNr, QString &out)
{
    Rng weld = stream(m.key, StreamWeld, weldNr);
    Common c = commonPart(m, weldNr, weld);
    Fields f(out);
    writeHead(f, c, weldNr);

    // The pipe stays the same for a run of welds.
    Rng pipe = stream(m.key, StreamPipe, floorDiv(qint64(weldNr) - 1, m.weldsPerPipe));
    const int diameter = pipe.pick(kButtDiameters);
    const bool sdr17 = pipe.chance(0.3);
    const bool pe80 = pipe.chance(0.15);
    const int weldConf = pipe.range(0, 3);
    const double sdr = sdr17 ? 17.0 : 11.0;
    const double wall = std::round(diameter / sdr * 10.0) / 10.0;
    const WeldCheck::Profile &g = *m.guideline;

    // Whether the machine judges the weld faulty, and how; else whether it
    // deviates all the same.
    int error = 0;
    const bool faulty = weld.chance(m.machineErrors);
    const int fault = weld.range(1, 9);
    if (faulty)
        error = fault;
    const QString deviation = deviationOf(m, weldNr, error == 0);
    const auto deviates = [&deviation](const char *kind) { return deviation == QLatin1String(kind); };

    // Butt fusion below +5 °C goes on in a tent, whose air the machine reads.
    c.ambient = deviates("ambient") ? -3 : std::max(c.ambient, 5);

    // Pressures above drag, from the guideline's interfacial pressure: the
    // gauge's bar per N/mm² at the pipe's face is 10 · A_pipe / A_cylinder.
    const double ring = kPi * (diameter - wall) * wall;            // mm²
    const double unitP = g.interfacialPressure.has() ? g.interfacialPressure.value : 0.15; // N/mm²
    const double barPerUnit = ring * 10.0 / kCylinderArea;
    const double dragP = round1(weld.uniform(0.6, 1.8));
    const double joinP = std::max(0.1, round1(unitP * barPerUnit));
    const double tolerance = 0.01 * joinP / unitP;                 // the guideline's ±0.01 N/mm²
    double heatUpP = round1(0.005 * barPerUnit);                   // practically drag only
    double alignP = within(joinP, weld.noise(0.2), tolerance);
    const double millP = dragP + weld.uniform(1.0, 3.0);
    int reqPlateT = wall <= 10.0 ? 220 : wall <= 20.0 ? 215 : 210;
    int plateT = reqPlateT + weld.range(-2, 2);
    const int alignTime = weld.range(15, 60);
    // The guideline's times for the wall (and the ambient band).
    const int reqHeatUpTime = int(std::ceil(g.heatSoak.at(wall) - 1e-9));
    int heatUpTime = reqHeatUpTime + weld.range(0, 3);
    const int maxChangeover = int(std::floor(g.maxChangeover.at(wall) + 1e-9));
    int changeover = weld.range(std::max(1, maxChangeover - 4), maxChangeover);
    const int maxJoin = int(std::floor(g.maxBuildUp.at(wall) + 1e-9));
    int joinTime = weld.range(std::max(1, maxJoin - 3), maxJoin);
    double coolP = within(joinP, weld.noise(0.1), tolerance);
    const WeldCheck::Table *cooling = g.coolingAt(c.ambient);
    int reqCoolTime = cooling ? int(std::ceil(cooling->at(wall) - 1e-9)) : int(std::lround(1.2 * wall + 2.0));
    int coolTime = reqCoolTime;
    const int ruler = weld.chance(0.6) ? 0 : weld.chance(0.75) ? 1 : 2;
    const bool straight = weld.chance(0.92);
    const QString &angle = straight ? QString() : weld.pick(pools().angles);

    switch (error) {
    case 1: coolTime = weld.range(0, reqCoolTime - 1); break;
    case 2: heatUpP += weld.uniform(0.6, 1.0); break;
    case 3: heatUpP -= weld.uniform(0.3, 0.6); break;
    case 4: heatUpTime = reqHeatUpTime + weld.range(10, 40); break;
    case 5: plateT = reqPlateT + weld.range(8, 15); break;
    case 6: plateT = reqPlateT - weld.range(8, 15); break;
    case 7: joinTime = maxJoin + weld.range(2, 6); break;
    case 8: coolP = joinP + weld.uniform(0.5, 0.8); break;
    case 9: coolP = std::max(0.1, joinP - weld.uniform(0.5, 0.8)); break;
    }
    // As an inspector finds them: the machine said "correct" all the same.
    if (deviates("heaterTemperature"))
        plateT = reqPlateT + 40;
    else if (deviates("requiredHeater"))
        plateT = reqPlateT = 235;
    else if (deviates("alignPressure"))
        alignP = round1(joinP + 3 * tolerance + 0.1);
    else if (deviates("coolPressure"))
        coolP = round1(joinP * 3.2 + 0.1);
    else if (deviates("heatSoakPressure"))
        heatUpP = round1(0.05 * barPerUnit + 0.1);
    else if (deviates("heatUpTime"))
        heatUpTime = std::max(1, reqHeatUpTime / 30);
    else if (deviates("changeoverTime"))
        changeover = maxChangeover + 6;
    else if (deviates("joinTime"))
        joinTime = maxJoin + 9;
    else if (deviates("coolTime"))
        coolTime = std::max(1, reqCoolTime / 9);
    else if (deviates("requiredCoolTime"))
        coolTime = reqCoolTime = std::max(1, reqCoolTime / 2);

    f.text(m.pp ? QLatin1String("PP-H") : QLatin1String(pe80 ? "PE-80" : "PE-100"));
    f.integer(diameter);
    f.text(QLatin1String(sdr17 ? "17.0" : "11.0"));
    f.fixed(wall, 1);
    if (straight)
        f.text(QStringLiteral("0°00'"));
    else
        f.text(angle);
    f.signedInt(c.ambient);
    f.integer(ruler);
    f.fixed(unitP, 2);
    f.fixed(dragP, 1);
    f.integer(reqPlateT);
    f.integer(plateT);
    f.fixed(millP, 1);
    f.fixed(joinP, 1);      // reqAlignP
    f.fixed(alignP, 1);
    f.integer(alignTime);
    f.fixed(heatUpP, 1);
    f.integer(reqHeatUpTime);
    f.integer(heatUpTime);
    f.integer(maxChangeover);
    f.integer(changeover);
    f.integer(maxJoin);
    f.integer(joinTime);
    f.fixed(joinP, 1);      // reqCoolP
    f.fixed(coolP, 1);
    f.integer(reqCoolTime);
    f.integer(coolTime);
    f.integer(weldConf);
    f.integer(error);
    writePosition(f, c);

    // The gauge over the cycle, a sample each timeMultip × values per
    // sample seconds (as the reports place them): each phase of the record
    // takes its time, rounded to whole samples (at least one).
    const int n = m.samples;
    const double step = double(m.timeMultip) * (m.triples ? 3 : 2);
    const auto samples = [step](double seconds) { return std::max(1, int(std::lround(seconds / step))); };
    const int a1 = 1 + samples(alignTime);           // alignment -> heating-up
    const int a2 = a1 + samples(heatUpTime);         // heating-up -> changeover
    const int a3 = a2 + samples(changeover);         // changeover -> joining
    const int a4 = a3 + samples(joinTime);           // joining -> cooling
    const int a5 = a4 + samples(coolTime * 60.0);    // cooling -> let off
    // Cycle markers: sample indices where the phases of the cycle begin.
    for (int marker : {std::min(a2, n), std::min(a3, n), 0, std::min(2, n), std::min(3, n), std::min(a1, n),
                       std::min(a4, n), n})
        f.integer(marker);
    Q_ASSERT(f.count() == 47);

    // Pressure [bar] and heating plate temperature [°C].
    out += kRs;
    Rng s = stream(m.key, StreamSamples, weldNr);
    Rng third = stream(m.key, StreamThird, weldNr);
    for (int i = 0; i < n; ++i) {
        double p;
        if (i == 0)
            p = 0.5 * dragP; // on the way up
        else if (i < a1)
            p = dragP + alignP + s.noise(0.05);
        else if (i < a2)
            p = dragP + heatUpP + s.noise(0.05);
        else if (i < a3)
            p = 0.0;
        else if (i < a4)
            p = (dragP + coolP) * double(i - a3 + 1) / double(a4 - a3);
        else if (i < a5)
            p = dragP + coolP + s.noise(0.05);
        else
            p = 0.0;
        appendSample(out, std::max(0.0, p), 1);
        appendSample(out, plateT + s.noise(1.5), 0);
        if (m.triples)
            appendSample(out, plateT - 3 + third.noise(2.0), 0);
    }
    if (n == 0)
        out += kTab;
}

// ---------------------------------------------------------------- electrofusion ("ZEVe", 23 fields)

// An electrofusion or pre-insulated weld's result code: whether the machine
// judges it faulty, and how; else whether it deviates all the same (a cold
// site's ambient temperature set here).
QString electroResult(const Machine &m, int weldNr, Rng &weld, Common &c, QString &deviation)
{
    const bool faulty = weld.chance(m.machineErrors);
    const QString &fault = weld.pick(pools().zevErrors);
    deviation = deviationOf(m, weldNr, !faulty);
    if (deviation == QLatin1String("ambient"))
        c.ambient = -15;
    return faulty ? fault : QStringLiteral("O.K.");
}

// An ISO 13950 fusion code of 24 digits whose positions 9–11 give the
// fitting's diameter, 12–13 its fusion voltage and 19–21 its fusion time;
// the others are invented.
QString barcode(Rng &r, int diameter, int voltage, int seconds)
{
    char digits[24];
    for (char &d : digits)
        d = char('0' + r.range(0, 9));
    const auto put = [&digits](int at, int count, int value) {
        for (int i = at - 1 + count - 1; i >= at - 1; --i, value /= 10)
            digits[i] = char('0' + value % 10);
    };
    put(9, 3, diameter);
    put(12, 2, voltage);
    put(19, 3, seconds);
    return QString::fromLatin1(digits, 24);
}

void electroWeld(const Machine &m, int weldNr, QString &out)
{
    const Pools &p = pools();
    Rng weld = stream(m.key, StreamWeld, weldNr);
    Common c = commonPart(m, weldNr, weld);
    Fields f(out);
    writeHead(f, c, weldNr);

    Rng pipe = stream(m.key, StreamPipe, floorDiv(qint64(weldNr) - 1, m.weldsPerPipe));
    QString deviation;
    const QString error = electroResult(m, weldNr, weld, c, deviation);
    const QString &producer = pipe.pick(p.fitProducers);
    const int diameter = pipe.pick(kElectroDiameters);
    const QString &fitType = weld.pick(p.fitTypes);
    const double fitResist = (0.45 + 45.0 / diameter) * (1.0 + weld.noise(0.05)); // Ω at 20 °C
    const double voltage = weld.chance(0.85) ? 39.5 : 40.0;
    const int setTime = int(std::lround(15.0 + 0.9 * diameter));
    int corTime = int(std::lround(setTime * (1.0 + (20 - c.ambient) * 0.01)));
    const int reqCoolTime = int(std::lround(5.0 + diameter / 10.0));
    int coolTime = reqCoolTime;
    const int shortCooling = weld.range(0, reqCoolTime - 1);
    if (error == QLatin1String("34") || error == QLatin1String("50"))
        coolTime = shortCooling;
    int codeVoltage = int(std::lround(voltage)), codeTime = setTime;
    if (deviation == QLatin1String("coolTime"))
        coolTime = std::max(0, reqCoolTime - 2);
    else if (deviation == QLatin1String("timeCorrection"))
        corTime = int(std::lround(setTime * 0.8));
    else if (deviation == QLatin1String("barcodeVoltage"))
        codeVoltage += 4;
    else if (deviation == QLatin1String("barcodeTime"))
        codeTime += 20;
    const QString code = barcode(weld, diameter, codeVoltage, codeTime);
    const bool zeroStart = weld.chance(0.03);

    f.text(producer);
    f.text(fitType);
    f.integer(diameter);
    f.fixed(fitResist, 2);
    f.fixed(voltage, 1);
    f.signedInt(c.ambient);
    f.integer(setTime);
    f.integer(corTime);
    f.text(error);
    f.text(code);
    f.integer(reqCoolTime);
    f.integer(coolTime);
    writePosition(f, c);
    Q_ASSERT(f.count() == 23);

    // Voltage [V] and current [A]: the wire heats up, its resistance rises, the current falls.
    out += kRs;
    const int n = m.samples;
    Rng s = stream(m.key, StreamSamples, weldNr);
    Rng third = stream(m.key, StreamThird, weldNr);
    const double start = std::max(c.ambient, 5);
    const double peak = s.uniform(200.0, 240.0);
    for (int i = 0; i < n; ++i) {
        const double wire = start + (peak - start) * (1.0 - std::exp(-4.0 * i / n));
        const double r = fitResist * (1.0 + 0.0035 * (wire - 20.0));
        const double u = voltage + s.noise(0.15);
        if (i == 0 && zeroStart) {
            appendSample(out, 0.0, 1);
            appendSample(out, 0.0, 1);
        } else {
            appendSample(out, u, 1);
            appendSample(out, u / r, 1);
        }
        if (m.triples)
            appendSample(out, c.ambient + (wire - c.ambient) * 0.35 + third.noise(0.5), 1);
    }
    if (n == 0)
        out += kTab;
}

// ---------------------------------------------------------------- pre-insulated ("ZEVp", "ZEVx", 25 fields)

// Heating-wire temperature as the reports compute it from one sample.
double wireTemperature(double u, int i, double r0, double alpha)
{
    const double r = i == 0 ? r0 : u == 0.0 ? double(i) : u / i * 1000.0;
    return ((r - r0) / 1000.0) / ((r0 / 1000.0) * alpha / 1e6) + 20.0;
}

void preInsWeld(const Machine &m, int weldNr, QString &out)
{
    const Pools &p = pools();
    Rng weld = stream(m.key, StreamWeld, weldNr);
    Common c = commonPart(m, weldNr, weld);
    Fields f(out);
    writeHead(f, c, weldNr);

    QString deviation;
    const QString error = electroResult(m, weldNr, weld, c, deviation);

    Rng pipe = stream(m.key, StreamPipe, floorDiv(qint64(weldNr) - 1, m.weldsPerPipe));
    const int diameter = pipe.pick(kPreInsDiameters);
    const int program = 1 + int(std::find(std::begin(kPreInsDiameters), std::end(kPreInsDiameters), diameter)
                                - std::begin(kPreInsDiameters)) / 4;

    weld.chance(0.08);
    const bool handMode = deviation == QLatin1String("handMode");
    const int twr = weld.chance(0.8) ? 570 : weld.chance(0.5) ? 430 : 390;   // 1/MK, as the machine shows it
    const double alpha = 10.0 * twr;                                          // as the reports use it
    const double r0 = weld.range(100, 200);                                   // mΩ at 20 °C
    const double measResist = r0 * (1.0 + alpha / 1e6 * (c.ambient - 20));
    const double startT = std::max(c.ambient, 20) + 2.0;
    const double peakT = weld.uniform(190.0, 250.0);
    const double rMin = r0 * (1.0 + alpha / 1e6 * (startT - 20.0));
    const double rMax = r0 * (1.0 + alpha / 1e6 * (peakT + 3.0 - 20.0));
    // The current is set so the voltage stays within 8..40 V for the whole cycle.
    const int lo = int(std::ceil(8300.0 / rMin));
    const int hi = std::max(lo, std::min(100, int(std::floor(39700.0 / rMax))));
    const int current = weld.range(lo, hi);
    const int phase1Time = int(std::lround(200.0 + 1.2 * diameter));
    int totalTime = phase1Time + int(std::lround(0.4 * phase1Time));
    const int reqCoolTime = int(std::lround(10.0 + diameter / 25.0));
    int coolTime = reqCoolTime;
    const int shortCooling = weld.range(0, reqCoolTime - 1);
    if (error == QLatin1String("34") || error == QLatin1String("50"))
        coolTime = shortCooling;
    double corResist = r0;
    if (deviation == QLatin1String("coolTime"))
        coolTime = std::max(0, reqCoolTime - 2);
    else if (deviation == QLatin1String("totalTime"))
        totalTime = phase1Time - 10;
    else if (deviation == QLatin1String("resistance"))
        corResist = r0 * 1.2;
    const int docNr = int((c.siteBlock % 1000 + 1000) % 1000) + 1;
    const bool zeroStart = weld.chance(0.03);

    auto voltageFor = [&](double t, int i) {
        const double r = r0 * (1.0 + alpha / 1e6 * (t - 20.0));
        double u = std::round(i * r / 100.0) / 10.0;
        while (wireTemperature(u, i, r0, alpha) < 20.0)
            u += 0.1;
        return u;
    };

    f.text(QString::number(docNr) + QLatin1Char('/') + QString::number(c.weldInSite + 1));
    f.text(QLatin1Char('P') + QString::number(program));
    f.integer(diameter);
    f.integer(std::lround(measResist));
    f.integer(std::lround(corResist));
    f.integer(current);
    f.fixed(voltageFor(peakT, current), 1);
    f.signedInt(c.ambient);
    f.integer(phase1Time);
    f.integer(totalTime);
    f.text(error);
    f.integer(reqCoolTime);
    f.integer(coolTime);
    writePosition(f, c);
    if (handMode)
        f.text(QLatin1String("-"));
    else
        f.integer(twr);
    Q_ASSERT(f.count() == 25);

    // Voltage [V] and current [A] (whole amperes): a constant current heats the wire to
    // its peak in phase 1 and holds it there in phase 2.
    out += kRs;
    const int n = m.samples;
    const int n1 = std::max(1, int(std::lround(n * double(phase1Time) / totalTime)));
    Rng s = stream(m.key, StreamSamples, weldNr);
    Rng third = stream(m.key, StreamThird, weldNr);
    for (int i = 0; i < n; ++i) {
        double t;
        if (i < n1)
            t = startT + (peakT - startT) * (1.0 - std::exp(-3.5 * i / std::max(1, n1 - 1))) / (1.0 - std::exp(-3.5));
        else
            t = peakT - 3.0 + s.noise(3.0);
        int amps = current;
        if (s.chance(0.02))
            amps += s.chance(0.5) ? 1 : -1;
        amps = std::clamp(amps, 1, 100);
        if (i == 0 && zeroStart) {
            appendSample(out, 0.0, 1);
            appendSample(out, 0.0, 0);
        } else {
            appendSample(out, voltageFor(t, amps), 1);
            appendSample(out, amps, 0);
        }
        if (m.triples)
            appendSample(out, c.ambient + (t - c.ambient) * 0.6 + third.noise(0.5), 1);
    }
    if (n == 0)
        out += kTab;
}

void appendWeld(const Machine &m, int weldNr, QString &out)
{
    switch (m.layout) {
    case Layout::Butt: buttWeld(m, weldNr, out); break;
    case Layout::Electro: electroWeld(m, weldNr, out); break;
    case Layout::PreIns: preInsWeld(m, weldNr, out); break;
    }
}

int estimatedLineLength(const Machine &m)
{
    const int perSample = m.layout == Layout::Butt ? 10 : 11;
    return 400 + m.samples * (perSample + (m.triples ? 6 : 0));
}

} // namespace

QStringList deviationKindsOf(const QString &welderType)
{
    switch (layoutOf(welderType)) {
    case Layout::Butt:
        return {"heaterTemperature", "alignPressure", "coolPressure", "heatUpTime", "changeoverTime", "joinTime",
                "coolTime", "ambient", "requiredHeater", "heatSoakPressure", "requiredCoolTime"};
    case Layout::Electro:
        return {"coolTime", "ambient", "timeCorrection", "barcodeVoltage", "barcodeTime"};
    case Layout::PreIns:
        return {"coolTime", "ambient", "totalTime", "resistance", "handMode"};
    }
    return {};
}

QStringList allDeviationKinds()
{
    QStringList kinds;
    for (const char *type : {"BZW", "ZEVe", "ZEVp"}) {
        for (const QString &kind : deviationKindsOf(QLatin1String(type))) {
            if (!kinds.contains(kind))
                kinds.append(kind);
        }
    }
    return kinds;
}

QVector<int> weldNumbers(const Options &o)
{
    QVector<int> numbers;
    const int welds = std::max(0, o.welds);
    numbers.reserve(welds);
    const Machine m = machineFor(o);
    for (qint64 nr = o.firstWeldNr; numbers.size() < welds && nr <= std::numeric_limits<int>::max(); ++nr) {
        if (o.gaps > 0 && stream(m.key, StreamGap, nr).chance(std::min(o.gaps, 0.9)))
            continue;
        numbers.append(int(nr));
    }
    return numbers;
}

QString headerLine(const Options &o)
{
    const Machine m = machineFor(o);
    Rng words(mix(m.typeKey ^ 0xC0FFEEull));
    const int timeMultip = words.chance(0.5) ? 1 : 2;
    const int config1 = int(words.next() & 0x0813) | (o.triples ? 4096 : 0);
    const int config2 = int(words.next() & (m.layout == Layout::Butt ? 0x3F : 0x1F));
    qint64 globalCount = o.globalCount;
    if (globalCount < 0) {
        const QVector<int> numbers = o.gaps > 0 ? weldNumbers(o) : QVector<int>();
        globalCount = o.welds <= 0 ? 0
                      : o.gaps > 0 ? (numbers.isEmpty() ? 0 : numbers.last())
                                   : std::max<qint64>(0, qint64(o.firstWeldNr) + o.welds - 1);
    }

    QString line;
    line.reserve(96);
    Fields f(line);
    f.text(m.welderType);
    f.text(m.machineType);
    f.text(m.machineNr);
    f.text(m.configNr);
    f.text(QLatin1String("TORVALEN"));
    f.text(QLatin1String("2.1300"));
    f.text(QLatin1String("2023-11-02"));
    f.integer(globalCount);
    f.integer(timeMultip);
    f.integer(config1);
    f.integer(config2);
    return line;
}

QString weldLine(const Options &o, int weldNr)
{
    const Machine m = machineFor(o);
    QString line;
    line.reserve(estimatedLineLength(m));
    appendWeld(m, weldNr, line);
    return line;
}

QString generate(const Options &o)
{
    const Machine m = machineFor(o);
    const int welds = std::max(0, o.welds);
    QString text = headerLine(o);
    text.reserve(text.size() + 1 + int(std::min<qint64>(qint64(welds) * (estimatedLineLength(m) + 1),
                                                         qint64(std::numeric_limits<int>::max() / 2))));
    text += kLf;
    if (o.gaps > 0) {
        for (const int nr : weldNumbers(o)) {
            appendWeld(m, nr, text);
            text += kLf;
        }
        return text;
    }
    for (int i = 0; i < welds; ++i) {
        appendWeld(m, o.firstWeldNr + i, text);
        text += kLf;
    }
    return text;
}

} // namespace WelderTextGenerator

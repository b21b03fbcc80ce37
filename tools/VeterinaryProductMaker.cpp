/*
 * Generates veterinary antibiotic products for the official list, each paired, according to a
 * ListMatch, with the description a pharmacy would give it. make() retries whole random drafts
 * until three things hold: the name fits, it is not yet used, and resembles() agrees with the
 * requested match. m_names keeps names unique across calls. resembles() counts a pair as alike
 * when the name's first word appears verbatim in the description.
 */
#include "tools/VeterinaryProductMaker.h"

#include <vector>

#include "tools/DemoVocabulary.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

// Official names stay within about sixty characters; longer ones drop the species.
constexpr qsizetype kNameLength = 62;

// Lowercases everything, then capitalises the first character: "AMOXIVET 50 MG" becomes "Amoxivet
// 50 mg".
QString sentenceCase(const QString& text) {
    QString result = text.toLower();
    if (!result.isEmpty())
        result[0] = result[0].toUpper();
    return result;
}

// Returns the text up to the first space, or all of it when there is none.
QString firstWord(const QString& text) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

// The list's columns cut longer texts; only now and then does a text exceed its column.
QString mostlyFitting(DemoRandom& random, std::span<const QString> texts, qsizetype width) {
    // Keeps drawing while the pick is wider than the column, but accepts a too-wide text on 20% of
    // those draws.
    for (;;) {
        const QString& text = random.pick(texts);
        if (text.size() <= width || random.chance(0.2))
            return text;
    }
}

// About 6% of numbers are EU/2 central registrations, 19% are five-digit "ESP" numbers and 75%
// four-digit ones; a draw of 0.1 gives five digits.
QString registrationNumber(DemoRandom& random) {
    const double kind = random.unit();
    if (kind < 0.06) {
        // Central registrations are longer than the list's column.
        return u"EU/2/%1/%2/%3"_s.arg(random.between(0, 24), 2, 10, QLatin1Char('0'))
            .arg(random.between(1, 299), 3, 10, QLatin1Char('0'))
            .arg(random.between(1, 20), 3, 10, QLatin1Char('0'));
    }
    const int digits = kind < 0.25 ? random.between(10000, 99999) : random.between(1000, 9999);
    return u"%1 ESP"_s.arg(digits);
}

}  // namespace

// The comparison is case-sensitive, so "Amoxivet" does not match "AMOXIVET 50 MG". An empty text
// on either side never resembles.
bool VeterinaryProductMaker::resembles(const QString& nombre, const QString& description) {
    if (nombre.isEmpty() || description.isEmpty())
        return false;
    const QString word = firstWord(nombre);
    return !word.isEmpty() && description.contains(word, Qt::CaseSensitive);
}

MadeProduct VeterinaryProductMaker::make(ListMatch match) {
    const auto presentations = DemoVocabulary::presentations();
    const auto laboratories = DemoVocabulary::laboratories();
    for (;;) {
        const Presentation& presentation = m_random.pick(presentations);
        const AntibioticSubstance& substance =
            DemoVocabulary::substances()[size_t(presentation.substance)];
        const DosageForm& form = DemoVocabulary::forms()[size_t(presentation.form)];
        const Species& species = m_random.pick(DemoVocabulary::species(form.species));
        int laboratory = 0;
        // Laboratories with names over 50 characters are kept on only 20% of draws, which makes
        // them rarer.
        do {
            laboratory = int(m_random.below(laboratories.size()));
        } while (laboratories[size_t(laboratory)].name.size() > 50 && !m_random.chance(0.2));

        // Collects the classic brands of this substance; when there are none, the classic branch
        // falls through to a coined stem-plus-suffix brand.
        std::vector<QString> classics;
        for (const auto& [brand, substanceIndex] : DemoVocabulary::classicBrands()) {
            if (substanceIndex == presentation.substance)
                classics.push_back(brand);
        }
        // Naming draws: 0.7 and above is generic (substance plus laboratory), below 0.12 is a
        // classic brand when one exists, and anything else is stem plus suffix.
        const double naming = m_random.unit();
        const bool generic = naming >= 0.7;
        QString lead;
        if (generic) {
            lead =
                substance.name + QLatin1Char(' ') + laboratories[size_t(laboratory)].inProductName;
        } else if (naming < 0.12 && !classics.empty()) {
            lead = m_random.pick(std::span<const QString>(classics));
        } else {
            lead = substance.stem + m_random.pick(DemoVocabulary::brandSuffixes());
        }

        const QString core =
            lead + QLatin1Char(' ') + presentation.strength + QLatin1Char(' ') + form.inName;
        // The species is dropped when the name would exceed 62 characters. If even the core is too
        // long, or the name is taken, the whole draft is redrawn.
        QString nombre = core + QLatin1Char(' ') + species.inName;
        if (nombre.size() > kNameLength)
            nombre = core;
        if (nombre.size() > kNameLength || m_names.contains(nombre))
            continue;

        const QString pack = m_random.pick(form.packs);
        // Keeps the lead, so the first word still matches, and adds the species when the two
        // lengths sum to under 60.
        QString similar = lead + QLatin1Char(' ') + presentation.strength + QLatin1Char(' ') + pack;
        if (similar.size() + species.inDescription.size() < 60)
            similar += QLatin1Char(' ') + species.inDescription;

        MadeProduct made;
        EsvacProduct& entry = made.entry;
        entry.nombre = nombre;
        entry.match = match;
        if (match == ListMatch::Similar) {
            made.pharmacyDescription = similar;
        } else if (match == ListMatch::Different) {
            // Each branch tries to break the resemblance: sentence case, another coined brand for
            // generics, or the substance name for brands. The check below rejects any that still
            // match.
            if (m_random.chance(0.3)) {
                // The official list writes some names in small letters; the search is exact.
                entry.nombre = sentenceCase(nombre);
                made.pharmacyDescription = similar;
            } else if (generic) {
                made.pharmacyDescription =
                    substance.stem + m_random.pick(DemoVocabulary::brandSuffixes()) +
                    QLatin1Char(' ') + presentation.strength + QLatin1Char(' ') + pack;
            } else {
                made.pharmacyDescription = substance.name + QLatin1Char(' ') +
                                           presentation.strength + QLatin1Char(' ') + pack +
                                           u" VET"_s;
            }
        }
        // NotHeld skips the check; for the other matches, drafts whose resemblance disagrees with
        // the request are redrawn.
        const bool wanted =
            match == ListMatch::NotHeld ||
            resembles(entry.nombre, made.pharmacyDescription) == (match == ListMatch::Similar);
        if (!wanted)
            continue;
        // The name is recorded only once accepted, in its original case even when the entry holds
        // the sentence-cased form.
        m_names.insert(nombre);

        made.laboratory = laboratory;
        // DECLAR is S on about 90% of draws.
        entry.declar = m_random.chance(0.9) ? u"S"_s : u"N"_s;
        entry.numDef = registrationNumber(m_random);
        entry.laboratorio = laboratories[size_t(laboratory)].name;
        entry.forFar = form.forFar;
        entry.aForFar = form.aForFar;
        entry.dispositivo = form.device;
        // 35 is the column width used for CONTENIDO and MATERIAL.
        entry.contenido = mostlyFitting(m_random, form.contents, 35);
        entry.material = mostlyFitting(m_random, form.materials, 35);
        entry.dosis = presentation.dosis;
        entry.unidad = presentation.unidad;
        entry.atc = substance.atc;
        return made;
    }
}

}  // namespace demo

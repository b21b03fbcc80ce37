/*
 * Generates random non-antibiotic articles for the demo catalog. make() draws a category, builds
 * the description from vocabulary lists and derives prices. humanMedicine() assembles the
 * human-medicine names. Every draw comes from m_random, so the order of draws in each method
 * shapes the result.
 */
#include "tools/GeneralArticleMaker.h"

#include <cmath>

#include "tools/DemoVocabulary.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

// Picks a price between low and high and rounds it to cents; a unit value of 0.5 with 1.5 and 25
// gives 13.25.
double price(DemoRandom& random, double low, double high) {
    return std::round((low + random.unit() * (high - low)) * 100) / 100;
}

}  // namespace

QString GeneralArticleMaker::humanMedicine() {
    const QString ingredient = m_random.pick(DemoVocabulary::humanIngredients());
    const QString strength = m_random.pick(DemoVocabulary::humanStrengths());
    const QString pack = m_random.pick(DemoVocabulary::humanPackSizes());
    const QString form = m_random.pick(DemoVocabulary::humanForms());
    QString text = ingredient + QLatin1Char(' ');
    // About 40% of names carry a generic maker after the ingredient, and about 30%, drawn
    // separately, end in EFG.
    if (m_random.chance(0.4))
        text += m_random.pick(DemoVocabulary::genericMakers()) + QLatin1Char(' ');
    text += strength + QLatin1Char(' ') + pack + QLatin1Char(' ') + form;
    if (m_random.chance(0.3))
        text += u" EFG"_s;
    return text;
}

DemoArticle GeneralArticleMaker::make() {
    DemoArticle article;
    // One draw splits the categories: below 0.55 is human medicine (55%), up to 0.85 is
    // parapharmacy (30%) and the rest is veterinary care (15%). Only human medicine sets iva here.
    const double kind = m_random.unit();
    if (kind < 0.55) {
        article.description = humanMedicine();
        article.pvp = price(m_random, 1.5, 25);
        article.iva = 4;
    } else if (kind < 0.85) {
        article.description = m_random.pick(DemoVocabulary::parapharmacyBrands()) +
                              QLatin1Char(' ') + m_random.pick(DemoVocabulary::parapharmacyItems());
        article.pvp = price(m_random, 3, 35);
    } else {
        article.description = m_random.pick(DemoVocabulary::veterinaryCareBrands()) +
                              QLatin1Char(' ') +
                              m_random.pick(DemoVocabulary::veterinaryCareItems());
        article.pvp = price(m_random, 5, 45);
        article.veterinary = true;
    }
    // Cost is 62% of PVP rounded to cents; a PVP of 20 gives 12.40.
    article.cost = std::round(article.pvp * 0.62 * 100) / 100;
    article.laboratory = m_random.between(20, 80);
    return article;
}

}  // namespace demo

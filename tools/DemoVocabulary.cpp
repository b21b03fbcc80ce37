/*
 * Fixed word lists the demo generators draw from, handed out as read-only spans over file-scope
 * arrays. Veterinary antibiotics are described by substances, by dosage forms with their packs,
 * contents and materials, and by strengths tagged with integers in the ranges of both.
 * Laboratories, species per group and brand parts complete them. Human medicines draw on
 * ingredients, strengths, forms, pack sizes and makers, and non-medicine items on parapharmacy and
 * pet-care descriptions with their brands. Nothing here changes after start-up, so the spans stay
 * usable for the whole run.
 */
#include "tools/DemoVocabulary.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

// Nineteen substances, each with a full capitalised name, a short capital stem and a code string.
// The integers in kPresentations (0 to 18) and kClassicBrands (up to 17) stay within this array's
// index range; entries added at the end leave those values in range.
const AntibioticSubstance kSubstances[] = {
    {u"AMOXICILINA"_s, u"AMOXI"_s, u"QJ01CA04"_s},
    {u"AMOXICILINA/ÁCIDO CLAVULÁNICO"_s, u"CLAVU"_s, u"QJ01CR02"_s},
    {u"ENROFLOXACINO"_s, u"ENRO"_s, u"QJ01MA90"_s},
    {u"MARBOFLOXACINO"_s, u"MARBO"_s, u"QJ01MA93"_s},
    {u"DOXICICLINA"_s, u"DOXI"_s, u"QJ01AA02"_s},
    {u"OXITETRACICLINA"_s, u"OXITE"_s, u"QJ01AA06"_s},
    {u"CEFALEXINA"_s, u"CEFA"_s, u"QJ01DB01"_s},
    {u"TILOSINA"_s, u"TILO"_s, u"QJ01FA90"_s},
    {u"TILMICOSINA"_s, u"TILMI"_s, u"QJ01FA91"_s},
    {u"SULFADIAZINA/TRIMETOPRIMA"_s, u"SULFA"_s, u"QJ01EW10"_s},
    {u"FLORFENICOL"_s, u"FLOR"_s, u"QJ01BA90"_s},
    {u"ESPIRAMICINA/METRONIDAZOL"_s, u"ESPIRA"_s, u"QJ01RA04"_s},
    {u"LINCOMICINA"_s, u"LINCO"_s, u"QJ01FF02"_s},
    {u"COLISTINA"_s, u"COLI"_s, u"QA07AA10"_s},
    {u"BENCILPENICILINA PROCAÍNA"_s, u"PENI"_s, u"QJ01CE09"_s},
    {u"CLINDAMICINA"_s, u"CLINDA"_s, u"QJ01FF01"_s},
    {u"GENTAMICINA"_s, u"GENTA"_s, u"QJ01GB03"_s},
    {u"CEFQUINOMA"_s, u"CEFQUI"_s, u"QJ51DE90"_s},
    {u"PRADOFLOXACINO"_s, u"PRADO"_s, u"QJ01MA97"_s},
};

// Abbreviated capital pack labels for plain tablets; the contents and materials lists beside them
// are written in sentence case.
const QString kTabletPacks[] = {u"10 COMP"_s, u"20 COMP"_s, u"100 COMP"_s, u"14 COMPRIMIDOS"_s};
// Shared by all three tablet forms in kForms, as is kTabletMaterials.
const QString kTabletContents[] = {u"Caja con 10 comprimidos"_s, u"Caja con 20 comprimidos"_s,
                                   u"Caja con 10 blísteres de 10 comprimidos"_s};
const QString kTabletMaterials[] = {u"Aluminio 20 µm/PVC"_s, u"PVC/PVDC/Aluminio"_s,
                                    u"Poliamida/Aluminio/PVC"_s};
// Coated and chewable forms have their own pack labels but reuse the tablet contents and
// materials.
const QString kCoatedPacks[] = {u"COMP REC 10"_s, u"COMP REC 20"_s, u"COMP RECUB 100"_s};
const QString kChewablePacks[] = {u"10 COMP MAST"_s, u"20 COMP MAST SABOR"_s, u"100 COMP MAST"_s};
const QString kInjectionPacks[] = {u"SUSP INY 50 ML"_s, u"SUSP INY 100 ML"_s, u"SUSP INY 250 ML"_s};
// Used by both injectable forms, the suspension and the solution, together with kVialMaterials.
const QString kInjectionContents[] = {u"Vial de 50 ml"_s, u"Vial de 100 ml"_s, u"Vial de 250 ml"_s,
                                      u"Caja con 1 vial de 100 ml"_s};
const QString kVialMaterials[] = {u"Vidrio tipo II"_s, u"Polipropileno"_s,
                                  u"Vidrio tipo I con tapón de bromobutilo"_s};
// Solution packs pair with the same contents list as the suspension, so both injectables describe
// their contents as vials.
const QString kSolutionPacks[] = {u"SOL INY 50 ML"_s, u"SOL INY 100 ML"_s, u"SOL INY 250 ML"_s};
const QString kPowderPacks[] = {u"POLVO ORAL 1 KG"_s, u"POLVO ORAL 5 KG"_s, u"POLVO SOBRE 100 G"_s};
const QString kPowderContents[] = {u"Bolsa de 1 kg"_s, u"Bolsa de 5 kg"_s,
                                   u"Caja con 10 sobres de 100 g"_s};
// Shared by the drinking-water powder and the premix forms.
const QString kBagMaterials[] = {u"Polietileno/Aluminio/PET"_s, u"Papel/Polietileno"_s};
const QString kDrinkingPacks[] = {u"SOL ORAL 1 L"_s, u"SOL ORAL 5 L"_s};
const QString kDrinkingContents[] = {u"Frasco de 1 l"_s, u"Garrafa de 5 l"_s};
// Shared by the drinking-water solution and the oral suspension.
const QString kBottleMaterials[] = {u"Polietileno de alta densidad"_s, u"Polipropileno"_s};
const QString kPremixPacks[] = {u"PREMEZCLA 25 KG"_s, u"PREMEZCLA 5 KG"_s};
const QString kPremixContents[] = {u"Saco de 25 kg"_s, u"Saco de 5 kg"_s};
const QString kIntramammaryPacks[] = {u"INTRAMAM 24 JER"_s, u"INTRAMAM 20 JERINGAS"_s};
const QString kIntramammaryContents[] = {u"Caja con 24 jeringas de 8 g"_s,
                                         u"Caja con 20 jeringas de 10 ml"_s};
// A single entry, so every intramammary product gets the same material.
const QString kSyringeMaterials[] = {u"Polietileno de baja densidad"_s};
const QString kOralSuspensionPacks[] = {u"SUSP ORAL 15 ML"_s, u"SUSP ORAL 60 ML"_s};
const QString kOralSuspensionContents[] = {u"Frasco de 15 ml con jeringa dosificadora"_s,
                                           u"Frasco de 60 ml"_s};

// Ten dosage forms. Each has a full capital name, a sentence-case name, a short label, a container
// word, the species group its products target, and its pack, contents and material lists. Pets
// covers the three tablet forms and the oral suspension; Livestock covers the two injectables, the
// two drinking-water forms and the premix; DairyCows covers only the intramammary suspension. The
// lists differ in length, from one material to four contents entries.
const DosageForm kForms[] = {
    {u"COMPRIMIDOS"_s, u"Comprimido"_s, u"COMP"_s, u"Blíster"_s, SpeciesGroup::Pets, kTabletPacks,
     kTabletContents, kTabletMaterials},
    {u"COMPRIMIDOS RECUBIERTOS CON PELÍCULA"_s, u"Comprimido recubierto con película"_s,
     u"COMP REC"_s, u"Blíster"_s, SpeciesGroup::Pets, kCoatedPacks, kTabletContents,
     kTabletMaterials},
    {u"COMPRIMIDOS MASTICABLES"_s, u"Comprimido masticable"_s, u"COMP MAST"_s, u"Blíster"_s,
     SpeciesGroup::Pets, kChewablePacks, kTabletContents, kTabletMaterials},
    {u"SUSPENSIÓN INYECTABLE"_s, u"Suspensión inyectable"_s, u"SUS INY"_s, u"Vial"_s,
     SpeciesGroup::Livestock, kInjectionPacks, kInjectionContents, kVialMaterials},
    {u"SOLUCIÓN INYECTABLE"_s, u"Solución inyectable"_s, u"SOL INY"_s, u"Vial"_s,
     SpeciesGroup::Livestock, kSolutionPacks, kInjectionContents, kVialMaterials},
    {u"POLVO PARA ADMINISTRACIÓN EN AGUA DE BEBIDA"_s,
     u"Polvo para administración en agua de bebida"_s, u"PLV AGUA"_s, u"Bolsa"_s,
     SpeciesGroup::Livestock, kPowderPacks, kPowderContents, kBagMaterials},
    {u"SOLUCIÓN PARA ADMINISTRACIÓN EN AGUA DE BEBIDA"_s,
     u"Solución para administración en agua de bebida"_s, u"SOL AGUA"_s, u"Frasco"_s,
     SpeciesGroup::Livestock, kDrinkingPacks, kDrinkingContents, kBottleMaterials},
    {u"PREMEZCLA MEDICAMENTOSA"_s, u"Premezcla medicamentosa"_s, u"PREMEZCLA"_s, u"Saco"_s,
     SpeciesGroup::Livestock, kPremixPacks, kPremixContents, kBagMaterials},
    {u"SUSPENSIÓN INTRAMAMARIA"_s, u"Suspensión intramamaria"_s, u"SUS INTRAM"_s,
     u"Jeringa intram."_s, SpeciesGroup::DairyCows, kIntramammaryPacks, kIntramammaryContents,
     kSyringeMaterials},
    {u"SUSPENSIÓN ORAL"_s, u"Suspensión oral"_s, u"SUS ORAL"_s, u"Frasco"_s, SpeciesGroup::Pets,
     kOralSuspensionPacks, kOralSuspensionContents, kBottleMaterials},
};

// Fifty-three strengths. Each row has an integer from 0 to 18 (within kSubstances' range), the
// strength in capitals, a normalised lower-case strength, its unit and an integer from 0 to 9
// (within kForms' range). For mg combinations the normalised strength is the sum of the parts: 50
// MG/12,5 MG gives 62,5 mg and 400 MG/80 MG gives 480 mg. For the UI combinations only the first
// part is kept: 750.000 UI/125 MG gives 750.000 UI. Grams are converted, so 1 G/G becomes 1000
// mg/g. A strength may repeat with a different last value, as the two 100 MG/ML rows for 2 do.
const Presentation kPresentations[] = {
    {0, u"40 MG"_s, u"40 mg"_s, u"mg"_s, 0},
    {0, u"250 MG"_s, u"250 mg"_s, u"mg"_s, 0},
    {0, u"500 MG"_s, u"500 mg"_s, u"mg"_s, 2},
    {0, u"150 MG/ML"_s, u"150 mg/ml"_s, u"mg/ml"_s, 3},
    {0, u"700 MG/G"_s, u"700 mg/g"_s, u"mg/g"_s, 5},
    {0, u"100 MG/ML"_s, u"100 mg/ml"_s, u"mg/ml"_s, 9},
    {1, u"50 MG/12,5 MG"_s, u"62,5 mg"_s, u"mg"_s, 0},
    {1, u"250 MG/62,5 MG"_s, u"312,5 mg"_s, u"mg"_s, 1},
    {1, u"500 MG/125 MG"_s, u"625 mg"_s, u"mg"_s, 1},
    {1, u"140 MG/ML + 35 MG/ML"_s, u"175 mg/ml"_s, u"mg/ml"_s, 3},
    {2, u"15 MG"_s, u"15 mg"_s, u"mg"_s, 0},
    {2, u"50 MG"_s, u"50 mg"_s, u"mg"_s, 2},
    {2, u"150 MG"_s, u"150 mg"_s, u"mg"_s, 1},
    {2, u"100 MG/ML"_s, u"100 mg/ml"_s, u"mg/ml"_s, 4},
    {2, u"100 MG/ML"_s, u"100 mg/ml"_s, u"mg/ml"_s, 6},
    {3, u"5 MG"_s, u"5 mg"_s, u"mg"_s, 0},
    {3, u"20 MG"_s, u"20 mg"_s, u"mg"_s, 0},
    {3, u"80 MG"_s, u"80 mg"_s, u"mg"_s, 1},
    {3, u"100 MG/ML"_s, u"100 mg/ml"_s, u"mg/ml"_s, 4},
    {4, u"100 MG"_s, u"100 mg"_s, u"mg"_s, 0},
    {4, u"500 MG/G"_s, u"500 mg/g"_s, u"mg/g"_s, 5},
    {4, u"200 MG/ML"_s, u"200 mg/ml"_s, u"mg/ml"_s, 6},
    {5, u"200 MG/ML"_s, u"200 mg/ml"_s, u"mg/ml"_s, 4},
    {5, u"1000 MG/G"_s, u"1000 mg/g"_s, u"mg/g"_s, 5},
    {6, u"50 MG"_s, u"50 mg"_s, u"mg"_s, 0},
    {6, u"300 MG"_s, u"300 mg"_s, u"mg"_s, 1},
    {6, u"600 MG"_s, u"600 mg"_s, u"mg"_s, 1},
    {6, u"180 MG/ML"_s, u"180 mg/ml"_s, u"mg/ml"_s, 3},
    {7, u"200 MG/ML"_s, u"200 mg/ml"_s, u"mg/ml"_s, 4},
    {7, u"1 G/G"_s, u"1000 mg/g"_s, u"mg/g"_s, 5},
    {7, u"100 MG/G"_s, u"100 mg/g"_s, u"mg/g"_s, 7},
    {8, u"300 MG/ML"_s, u"300 mg/ml"_s, u"mg/ml"_s, 4},
    {8, u"250 MG/ML"_s, u"250 mg/ml"_s, u"mg/ml"_s, 6},
    {8, u"200 MG/G"_s, u"200 mg/g"_s, u"mg/g"_s, 7},
    {9, u"200 MG/40 MG/ML"_s, u"240 mg/ml"_s, u"mg/ml"_s, 4},
    {9, u"400 MG/80 MG"_s, u"480 mg"_s, u"mg"_s, 0},
    {10, u"300 MG/ML"_s, u"300 mg/ml"_s, u"mg/ml"_s, 4},
    {10, u"23 MG/ML"_s, u"23 mg/ml"_s, u"mg/ml"_s, 6},
    {11, u"750.000 UI/125 MG"_s, u"750.000 UI"_s, u"UI"_s, 1},
    {11, u"1.500.000 UI/250 MG"_s, u"1.500.000 UI"_s, u"UI"_s, 1},
    {12, u"400 MG/G"_s, u"400 mg/g"_s, u"mg/g"_s, 5},
    {12, u"100 MG/ML"_s, u"100 mg/ml"_s, u"mg/ml"_s, 4},
    {13, u"2.000.000 UI/G"_s, u"2.000.000 UI/g"_s, u"UI/g"_s, 5},
    {13, u"4.800.000 UI/G"_s, u"4.800.000 UI/g"_s, u"Unidades Internacionales/g"_s, 7},
    {14, u"300.000 UI/ML"_s, u"300.000 UI/ml"_s, u"UI/ml"_s, 3},
    {15, u"25 MG"_s, u"25 mg"_s, u"mg"_s, 0},
    {15, u"75 MG"_s, u"75 mg"_s, u"mg"_s, 0},
    {15, u"25 MG/ML"_s, u"25 mg/ml"_s, u"mg/ml"_s, 9},
    {16, u"40 MG/ML"_s, u"40 mg/ml"_s, u"mg/ml"_s, 4},
    {17, u"75 MG"_s, u"75 mg"_s, u"mg"_s, 8},
    {17, u"25 MG/ML"_s, u"25 mg/ml"_s, u"mg/ml"_s, 3},
    {18, u"15 MG"_s, u"15 mg"_s, u"mg"_s, 1},
    {18, u"25 MG/ML"_s, u"25 mg/ml"_s, u"mg/ml"_s, 9},
};

// Thirteen laboratories, each with its full company name and a short capital name; the short names
// keep their accents and apostrophes.
const Laboratory kLaboratories[] = {
    {u"Laboratorios Orvalia, S.A."_s, u"ORVALIA"_s},
    {u"Veterquímica Ibérica, S.L."_s, u"VETERQUÍMICA"_s},
    {u"Laboratoris d'Osona, S.A."_s, u"D'OSONA"_s},
    {u"Industrial Farmacéutica del Ebro, S.A."_s, u"EBRO"_s},
    {u"Laboratorios Calvera Sanidad Animal y Nutrición Ganadera, S.L."_s, u"CALVERA"_s},
    {u"Zoofarma Levante, S.A."_s, u"ZOOFARMA"_s},
    {u"Laboratorios Montañés, S.A."_s, u"MONTAÑÉS"_s},
    {u"Sanidad Animal Duero, S.L."_s, u"DUERO"_s},
    {u"Laboratorios Aránzazu Vet, S.L."_s, u"ARÁNZAZU"_s},
    {u"Química Ganadera del Sur, S.A."_s, u"QUIGASUR"_s},
    {u"Laboratoris L'Albera, S.L."_s, u"L'ALBERA"_s},
    {u"Farmavet Cantábrica, S.A."_s, u"CANTÁBRICA"_s},
    {u"Ganadería y Salud Ibérica, S.L."_s, u"GASAIB"_s},
};

// Species wording per group: a phrase for descriptions and a short label. Not every phrase starts
// with PARA: the last pet entry is SABOR PARA PERROS with label SABOR. Pets has five entries,
// livestock seven and dairy cows two.
const Species kPetSpecies[] = {
    {u"PARA PERROS"_s, u"PERROS"_s},
    {u"PARA GATOS"_s, u"GATOS"_s},
    {u"PARA PERROS Y GATOS"_s, u"PERROS Y GATOS"_s},
    {u"PARA PERROS PEQUEÑOS"_s, u"PERROS PEQUEÑOS"_s},
    {u"SABOR PARA PERROS"_s, u"SABOR"_s},
};
const Species kLivestockSpecies[] = {
    {u"PARA BOVINO"_s, u"BOVINO"_s},
    {u"PARA PORCINO"_s, u"PORCINO"_s},
    {u"PARA BOVINO Y PORCINO"_s, u"BOV/PORC"_s},
    {u"PARA POLLOS DE ENGORDE"_s, u"AVES"_s},
    {u"PARA CONEJOS"_s, u"CONEJOS"_s},
    {u"PARA OVINO Y CAPRINO"_s, u"OVINO/CAPRINO"_s},
    {u"PARA LECHONES DE 1ª EDAD"_s, u"LECHONES"_s},
};
const Species kDairySpecies[] = {
    {u"PARA VACAS EN LACTACIÓN"_s, u"LACTACIÓN"_s},
    {u"PARA VACAS EN SECADO"_s, u"SECADO"_s},
};

// Thirteen capital endings.
const QString kBrandSuffixes[] = {u"VET"_s, u"CAN"_s,  u"PET"_s,  u"ZOO"_s, u"MAX"_s,
                                  u"TAB"_s, u"SOL"_s,  u"PRIM"_s, u"VEX"_s, u"IBER"_s,
                                  u"GAN"_s, u"FARM"_s, u"TEC"_s};

// Nine fixed brand names, each paired with an integer within kSubstances' index range, from 0 to
// 17.
const std::pair<QString, int> kClassicBrands[] = {
    {u"CLAMOXYL"_s, 0},   {u"BAYTRIL"_s, 2},    {u"DOXIPRAN"_s, 4},
    {u"TERRAMIX"_s, 5},   {u"QUERALEX"_s, 6},   {u"TYLOZOO"_s, 7},
    {u"METROSPIR"_s, 11}, {u"CLINDORAL"_s, 15}, {u"QUINOBACTÁN"_s, 17},
};

// Thirty human-medicine ingredients. AMOXICILINA also appears in kSubstances, so an ingredient
// name alone does not tell human entries from veterinary ones.
const QString kHumanIngredients[] = {
    u"PARACETAMOL"_s,    u"IBUPROFENO"_s,    u"OMEPRAZOL"_s,
    u"AMOXICILINA"_s,    u"AZITROMICINA"_s,  u"ENALAPRIL"_s,
    u"SIMVASTATINA"_s,   u"METFORMINA"_s,    u"LORAZEPAM"_s,
    u"DEXKETOPROFENO"_s, u"CETIRIZINA"_s,    u"LORATADINA"_s,
    u"SALBUTAMOL"_s,     u"ATORVASTATINA"_s, u"PANTOPRAZOL"_s,
    u"TRAMADOL"_s,       u"DIAZEPAM"_s,      u"ALPRAZOLAM"_s,
    u"AMLODIPINO"_s,     u"LOSARTÁN"_s,      u"CIPROFLOXACINO"_s,
    u"CEFUROXIMA"_s,     u"FUROSEMIDA"_s,    u"LEVOTIROXINA"_s,
    u"METAMIZOL"_s,      u"NAPROXENO"_s,     u"ÁCIDO ACETILSALICÍLICO"_s,
    u"CLOPIDOGREL"_s,    u"BISOPROLOL"_s,    u"ESCITALOPRAM"_s,
};
// Twelve strengths in ascending order, from 5 MG up to 1 G.
const QString kHumanStrengths[] = {u"5 MG"_s,   u"10 MG"_s,  u"20 MG"_s,  u"25 MG"_s,
                                   u"40 MG"_s,  u"50 MG"_s,  u"100 MG"_s, u"250 MG"_s,
                                   u"400 MG"_s, u"500 MG"_s, u"600 MG"_s, u"1 G"_s};
// Seven human forms, all in capitals.
const QString kHumanForms[] = {u"COMPRIMIDOS"_s,    u"COMPRIMIDOS RECUBIERTOS"_s,
                               u"CÁPSULAS DURAS"_s, u"COMPRIMIDOS EFERVESCENTES"_s,
                               u"SOBRES"_s,         u"COMPRIMIDOS BUCODISPERSABLES"_s,
                               u"CÁPSULAS"_s};
// Pack sizes held as text, from 10 to 60.
const QString kHumanPackSizes[] = {u"10"_s, u"14"_s, u"20"_s, u"28"_s,
                                   u"30"_s, u"40"_s, u"56"_s, u"60"_s};
// Seven maker names in capitals.
const QString kGenericMakers[] = {u"ARVELA"_s,   u"FARMASUR"_s,   u"GENIBER"_s, u"MEDIVA"_s,
                                  u"QUALIMED"_s, u"NORTEFARMA"_s, u"SANTAGEN"_s};

// Twenty-two parapharmacy descriptions. Most carry their size or count in the text, e.g. 50 ML or
// 48 UDS, while the thermometer and the toothbrush carry none.
const QString kParapharmacyItems[] = {
    u"CREMA HIDRATANTE FACIAL PIEL SECA 50 ML"_s,
    u"CHAMPÚ ANTICASPA 400 ML"_s,
    u"PAÑALES INFANTILES TALLA 3 (4-9 KG) 48 UDS"_s,
    u"PAÑALES INFANTILES TALLA 5 (11-25 KG) 40 UDS"_s,
    u"TIRITAS PLÁSTICO SURTIDAS 20 UDS"_s,
    u"LECHE INFANTIL DE CONTINUACIÓN 800 G"_s,
    u"PROTECTOR SOLAR SPF 50+ 200 ML"_s,
    u"SUERO FISIOLÓGICO MONODOSIS 30 X 5 ML"_s,
    u"GASAS ESTÉRILES 20 X 20 CM 25 SOBRES"_s,
    u"TERMÓMETRO DIGITAL FLEXIBLE"_s,
    u"CEPILLO DENTAL SUAVE"_s,
    u"PASTA DENTÍFRICA ENCÍAS SENSIBLES 125 ML"_s,
    u"COLUTORIO SIN ALCOHOL 500 ML"_s,
    u"JABÓN DERMATOLÓGICO PH NEUTRO 750 ML"_s,
    u"MASCARILLAS QUIRÚRGICAS 10 UDS"_s,
    u"VITAMINA C 1000 MG 20 COMPRIMIDOS EFERVESCENTES"_s,
    u"COMPLEJO VITAMÍNICO 30 CÁPSULAS"_s,
    u"MAGNESIO + VITAMINA B6 60 COMPRIMIDOS"_s,
    u"BÁLSAMO LABIAL REPARADOR 4 G"_s,
    u"CREMA DE MANOS REPARADORA 75 ML"_s,
    u"TOALLITAS HÚMEDAS BEBÉ 72 UDS"_s,
    u"SOLUCIÓN ANTISÉPTICA CLORHEXIDINA 250 ML"_s,
};
// Eight parapharmacy brand names.
const QString kParapharmacyBrands[] = {u"DERMALIA"_s,  u"NATURVIT"_s, u"BEBESOL"_s, u"ISDIMAR"_s,
                                       u"FARMACARE"_s, u"AVELINE"_s,  u"ORALIS"_s,  u"SANIPLUS"_s};

// Twelve pet-care descriptions; most carry their size or count in the text, e.g. 3 UDS or 250 ML.
const QString kVeterinaryCareItems[] = {
    u"PIPETAS ANTIPARASITARIAS PERROS PEQUEÑOS 2-10 KG 3 UDS"_s,
    u"PIPETAS ANTIPARASITARIAS GATOS 4 UDS"_s,
    u"COLLAR ANTIPARASITARIO PERROS GRANDES"_s,
    u"ANTIPARASITARIO INTERNO PERROS 2 COMPRIMIDOS"_s,
    u"CHAMPÚ DERMATOLÓGICO PERROS 200 ML"_s,
    u"PIENSO GATOS ESTERILIZADOS 1,5 KG"_s,
    u"SOLUCIÓN ÓTICA LIMPIADORA 125 ML"_s,
    u"MELOXICAM 1,5 MG/ML SUSPENSIÓN ORAL PERROS 32 ML"_s,
    u"SPRAY ANTIPARASITARIO 250 ML"_s,
    u"VITAMINAS PARA PERROS MAYORES 60 COMP"_s,
    u"CARPROFENO 50 MG 20 COMP PERROS"_s,
    u"DESPARASITANTE GATOS PASTA ORAL 2 X 1 ML"_s,
};
// Six brand names for the pet-care items.
const QString kVeterinaryCareBrands[] = {u"CANIVET"_s,  u"FELIDERM"_s, u"PROTECAN"_s,
                                         u"VETACARE"_s, u"ZOOPLUS"_s,  u"MASCOTIA"_s};

}  // namespace

// Each accessor returns a span over a file-scope array, so the view stays valid for the whole run
// and its size follows the array's initialiser with no separate count to update.
std::span<const AntibioticSubstance> DemoVocabulary::substances() {
    return kSubstances;
}
std::span<const DosageForm> DemoVocabulary::forms() {
    return kForms;
}
std::span<const Presentation> DemoVocabulary::presentations() {
    return kPresentations;
}
std::span<const Laboratory> DemoVocabulary::laboratories() {
    return kLaboratories;
}

// Each of the three groups has its own array; a value outside these three falls through the switch
// and gets the pet list.
std::span<const Species> DemoVocabulary::species(SpeciesGroup group) {
    switch (group) {
        case SpeciesGroup::Pets:
            return kPetSpecies;
        case SpeciesGroup::Livestock:
            return kLivestockSpecies;
        case SpeciesGroup::DairyCows:
            return kDairySpecies;
    }
    return kPetSpecies;
}

std::span<const QString> DemoVocabulary::brandSuffixes() {
    return kBrandSuffixes;
}
std::span<const std::pair<QString, int>> DemoVocabulary::classicBrands() {
    return kClassicBrands;
}
std::span<const QString> DemoVocabulary::humanIngredients() {
    return kHumanIngredients;
}
std::span<const QString> DemoVocabulary::humanStrengths() {
    return kHumanStrengths;
}
std::span<const QString> DemoVocabulary::humanForms() {
    return kHumanForms;
}
std::span<const QString> DemoVocabulary::humanPackSizes() {
    return kHumanPackSizes;
}
std::span<const QString> DemoVocabulary::genericMakers() {
    return kGenericMakers;
}
std::span<const QString> DemoVocabulary::parapharmacyItems() {
    return kParapharmacyItems;
}
std::span<const QString> DemoVocabulary::parapharmacyBrands() {
    return kParapharmacyBrands;
}
std::span<const QString> DemoVocabulary::veterinaryCareItems() {
    return kVeterinaryCareItems;
}
std::span<const QString> DemoVocabulary::veterinaryCareBrands() {
    return kVeterinaryCareBrands;
}

}  // namespace demo

#include <type_traits>

#include "FuzzSupport.h"
#include "core/models/FourLegModel.h"
#include "core/texts/FourLegTexts.h"
#include "core/models/TJunctionModel.h"
#include "core/texts/TJunctionTexts.h"

// Worksheets of both kinds and builds, on the shipped tables or on tables that read
// without fault but hold absurd values (factors of 2 and 1e38, capacities and
// equivalents near the top of the 32-bit range), fed a row of field entries, up-down
// steps and choices, each as its window would pass it on. After every input the
// worksheet holds what it can save, its file opens to the same values, and its page
// has no tag that an entry brought; at the end a worksheet opened from its file is the
// same again.
namespace {

using namespace kvq;

int daysIn(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// A date the date picker can show.
Date pickDate(fuzz::Input& in)
{
    Date date;
    date.year = 1752 + (in.pick(256) * 256 + in.pick(256)) % (9999 - 1752 + 1);
    date.month = 1 + in.pick(12);
    date.day = 1 + in.pick(daysIn(date.year, date.month));
    return date;
}

constexpr int kTJunctionMovements[] = {2, 3, 4, 5, 7, 9};

// One input of the kind, as its window passes it on.
template <class Model> void enterOne(Model& model, fuzz::Input& in, bool tJunction)
{
    const int approaches = tJunction ? 3 : 4;
    const int step = in.pick(2) ? 1 : -1;
    switch (in.pick(14)) {
    case 0: {
        const auto field = static_cast<BasicField>(in.pick(9));
        const bool enter = in.pick(2);
        model.basicDataKey(field, in.text(), enter);
        break;
    }
    case 1: model.changeDate(pickDate(in)); break;
    case 2: model.commitLanes(1 + in.pick(approaches), in.text()); break;
    case 3: model.commitGrade(1 + in.pick(approaches), in.text()); break;
    case 4: model.commitSpeed(in.text()); break;
    case 5: model.commitAngle(in.text()); break;
    case 6: model.stepLanes(1 + in.pick(approaches), step); break;
    case 7: model.stepSpeed(step); break;
    case 8: model.stepAngle(step); break;
    case 9: model.changeMedian(in.pick(2)); break;
    case 10: {
        const CheckBox box =
            tJunction ? (in.pick(2) ? CheckBox::Right1 : CheckBox::Stop3) : static_cast<CheckBox>(in.pick(4));
        model.clickCheckBox(box, in.pick(2));
        break;
    }
    case 11: model.calculate(); break;
    case 12: model.switchMode(); break;
    default: {
        const int vehicleClass = in.pick(4);
        const int movement = tJunction ? kTJunctionMovements[in.pick(6)] : 1 + in.pick(12);
        model.commitVolume(12 * vehicleClass + movement - 1, in.text());
        break;
    }
    }
}

// The shipped tables with the three that a worksheet reads replaced by absurd ones.
const DataFilePaths& absurdTablePaths()
{
    static const DataFilePaths paths = [] {
        DataFilePaths p = fuzz::shippedPaths();
        const std::string tables = KVQ_ABSURD_TABLES_DIR;
        p[DataFilePaths::PotentialCapacityTable] = tables + "/KVQPcap.ini";
        p[DataFilePaths::ImpedanceTable] = tables + "/KVQPfac.ini";
        p[DataFilePaths::PceTable] = tables + "/KVQPcu.ini";
        return p;
    }();
    return paths;
}

template <class Model> void run(fuzz::Input& in, const Language& language, const DataFilePaths& paths, bool tJunction)
{
    const Date today{2024, 5, 17};
    const auto& texts = [&]() -> const auto&
    {
        if constexpr (std::is_same_v<Model, FourLegModel>)
            return *language.fourLeg;
        else
            return *language.tJunction;
    }
    ();
    Model model(paths, language, texts, today, true);
    for (int inputs = 0; inputs < 64 && !in.empty(); ++inputs) {
        enterOne(model, in, tJunction);
        fuzz::checkWorksheetProject(model.project(), language);
    }
    const std::string saved = projectFileText(model.project()).text;
    Model opened(paths, language, texts, today, true);
    opened.load(*parseProjectFile(saved).project);
    fuzz::check(projectFileText(opened.project()).text == saved, "a worksheet opened from its file is the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const Language& language = in.pick(2) ? englishLanguage() : chineseLanguage();
    const bool tJunction = in.pick(2);
    const DataFilePaths& paths = in.pick(2) ? absurdTablePaths() : fuzz::shippedPaths();
    if (tJunction)
        run<TJunctionModel>(in, language, paths, true);
    else
        run<FourLegModel>(in, language, paths, false);
    return 0;
}

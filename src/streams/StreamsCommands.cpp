#include "streams/StreamsCommands.h"

#include "chart/ChartEngine.h"
#include "records/ChartWindowHooks.h"
#include "records/ConfigurationRecord.h"
#include "records/ModalWindowOpener.h"
#include "records/ProgramState.h"
#include "records/StartupValues.h"
#include "streams/DiamondFiles.h"
#include "streams/frmCalcMOB.h"
#include "streams/frmDiaInfo.h"
#include "streams/frmEditDiamond.h"
#include "streams/frmSelectL25.h"
#include "streams/HarmonicStreamGrid.h"
#include "streams/StreamPainters.h"
#include "streams/TidalStreams.h"

#include <QMainWindow>
#include <QPointer>

namespace velmora {

void OpenDiamondEditor(QWidget *parent)
{
    frmEditDiamond editor(parent);
    editor.exec();
}

void InstallStreamsCommands(QMainWindow &chart)
{
    ChartWindowHooks &hooks = ChartWindowServices();
    hooks.UpdateRefPortStates = [](bool useGivenTime, float timeOfDay) {
        UpdateRefPortStates(useGivenTime, timeOfDay);
        // The chart window brings the states up after loading a sea area's diamonds: the place
        // to name, once, the diamonds that cannot give a stream.
        NameUnusableDiamondsOnce(Diamonds(), RefPortList(), RefPortTides());
    };
    hooks.LoadDiamondFile = [window = QPointer<QMainWindow>(&chart)] {
        frmSelectL25 choice(window);
        choice.exec();
        ProgramState &state = State();
        // Nothing chosen, nothing to load.
        if (state.StreamFileName.trimmed().isEmpty())
            return;
        LoadSlDiamonds(Startup().DataFolder, state.StreamFileName, LoadedDiamonds());
        state.StreamDiamondIndex = 0;
    };
    hooks.ChosenRawDiamond = []() -> std::optional<Diamond> {
        // F12 adds the loaded file's diamonds one after the other.
        ProgramState &state = State();
        const QList<Diamond> &loaded = LoadedDiamonds();
        const int next = state.StreamDiamondIndex + 1;
        if (next < 1 || next >= loaded.size())
            return std::nullopt;
        state.StreamDiamondIndex = int16_t(next);
        return loaded[next];
    };
    hooks.CalculateDiamondStreams = [] { return CalculateDiamondStreams(); };
    hooks.DiamondStream = [](int diamond) {
        const QList<DiamondStreamRecord> &streams = DiamondStreams();
        // A diamond that gives no stream now has no value to export: an empty id skips it.
        if (diamond < 1 || diamond >= streams.size() || !streams[diamond].HasStream)
            return DiamondStreamValue{};
        const DiamondStreamRecord &s = streams[diamond];
        return DiamondStreamValue{s.Id(), s.Lat, s.Lon, s.Direction, s.Rate};
    };
    hooks.SaveStreamsText = &SaveStreamsText;
    hooks.LoadStreamGrid = [](const QString &programFolder) {
        LoadChartStreamGrid(programFolder, Configuration(), State());
    };
    hooks.ComputeGridStreams = [] { ComputeChartGridStreams(State()); };

    RegisterWindow(QStringLiteral("frmDiaInfo"), ModalOpener<frmDiaInfo>(chart));
    RegisterWindow(QStringLiteral("frmCalcMOB"), ModalOpener<frmCalcMOB>(chart));
    RegisterWindow(QStringLiteral("frmEditDiamond"), ModalOpener<frmEditDiamond>(chart));

    if (auto *engine = chart.findChild<ChartEngine *>())
        InstallStreamPainters(engine->Painters());
}

} // namespace velmora

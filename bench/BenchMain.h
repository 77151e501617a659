// The main of a Google Benchmark program: the Qt application its benches need, the image library, then the runs.
#pragma once

#include "imaging/ImageLibrary.h"

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace quiv::bench {

// Application is QCoreApplication, QGuiApplication or QApplication; without
// an X display the windowing ones draw on the offscreen platform.
template <typename Application>
int runBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application application(argc, argv);
    InitializeImageLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quiv::bench

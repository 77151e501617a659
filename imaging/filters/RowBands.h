// Rows of an image worked on in bands by every core, the calling thread among them.
#pragma once

#include <functional>

namespace quiv {

// Runs work(first, last) over bands of rows that together cover 0..rows-1.
// An image of rows × width pixels large enough to gain from it is spread over
// as many threads as the machine has cores, else the calling thread works
// alone, a row a band. The calling thread reports progress(rows done so far)
// after each band it finishes, and once more when the last band ends elsewhere;
// when progress answers true no further band starts, and the call returns once
// the running ones end. work runs on several bands at once and must not throw.
void forEachRowBand(int rows, int width, const std::function<void(int first, int last)>& work,
                    const std::function<bool(int rowsDone)>& progress);

} // namespace quiv

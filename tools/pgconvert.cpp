#include <cstdio>

int main()
{
    std::fputs("pgconvert: no image formats are available yet\n", stderr);
    return 1;
}

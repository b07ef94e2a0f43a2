# The growth of the sorting methods: time per element against the number of elements, from the
# figures of sort_bench. ./demos bench runs it:
#   gnuplot -e "figures='sort_growth.dat'; picture='sort_growth.png'" bench/sort_growth.gnuplot
# On both log scales a method of n log n time is a gently rising line, a quadratic one a line
# that doubles at every doubling of n.
set terminal pngcairo size 900,560 font "Liberation Sans,11"
set output picture
set title "Time per element of the sorting methods, as the array grows"
set xlabel "n, elements sorted"
set ylabel "CPU time per element, ns"
set logscale xy 2
set format x "2^{%L}"
set logscale y 10
set format y "%g"
set grid
set key outside right top
set datafile missing "?"
# One colour for each of the nine methods (gnuplot's own eight would repeat one).
colours = "#9400d3 #009e73 #56b4e9 #e69f00 #f0e442 #0072b2 #e51e10 #000000 #a0522d"
do for [i = 1:words(colours)] { set linetype i linecolor rgb word(colours, i) pointtype i }
plot for [column = 2:*] figures using 1:column with linespoints linetype (column - 1) pointsize 0.7 \
    title columnheader(column) noenhanced

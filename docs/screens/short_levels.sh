# Sourced by the screenshot scripts: a copy of the build's assets in "$work/assets" whose levels 1
# and 2 are cut to one move, so one swap wins level 1 and one loses level 2. Needs $build, $work.
mkdir "$work/assets"
for d in config fonts sprites; do ln -s "$build/assets/$d" "$work/assets/$d"; done
cp -r "$build/assets/levels" "$work/assets/levels"
sed -i 's#^LIMIT 0/[0-9]*#LIMIT 0/1#; s#^STARS .*#STARS 10/20/30#' "$work/assets/levels/1"
sed -i 's#^LIMIT 0/[0-9]*#LIMIT 0/1#; s#^STARS .*#STARS 5000/6000/7000#' "$work/assets/levels/2"

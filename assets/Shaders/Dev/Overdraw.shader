// A replacement shader: each time a pixel is drawn, its red grows by 10 in 255.
#pragma name _TEST/Overdraw
#pragma tag RenderType *
#pragma blend additive
#pragma depth off

#pragma fragment
void main() {
  outColor = vec4(vec3(10.0, 4.0, 2.0) / 255.0, 1.0);
}

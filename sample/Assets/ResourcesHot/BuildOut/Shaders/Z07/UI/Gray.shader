// The game's own look for disabled buttons, which the skin loads by this path: a cool slate.
#pragma name Sample/Gray
#pragma blend alpha
#pragma depth test

uniform sampler2D _MainTex = white;

#pragma fragment
void main() {
  vec4 color = texture(_MainTex, vUv) * vColor;
  outColor = vec4(Luminance(color.rgb) * vec3(0.72, 0.78, 0.9), color.a);
}

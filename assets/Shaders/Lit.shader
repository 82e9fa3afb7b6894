// An opaque surface under one fixed light from above.
#pragma name Lit/Simple
#pragma cull back

uniform sampler2D _MainTex = white;
uniform vec4 _Color = vec4(1.0);
uniform vec4 _SpecularColor = vec4(0.0);

#pragma fragment
const vec3 kToLight = normalize(vec3(-0.3, 0.8, -0.5));

void main() {
  float facing = max(dot(normalize(vNormal), kToLight), 0.0);
  vec3 surface = (texture(_MainTex, vUv) * vColor * _Color).rgb;
  outColor = vec4(surface * (0.45 + 0.65 * facing) + _SpecularColor.rgb * pow(facing, 16.0), 1.0);
}
